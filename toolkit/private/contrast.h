#pragma once

#include <QColor>

namespace toolkit::contrast {

// The least contrast at which text of any size reads, as the ratio of the lighter
// colour's relative luminance to the darker's, each plus 0.05.
inline constexpr double Readable = 4.5;

double ratio(const QColor& a, const QColor& b);

// The colour unchanged where it already reads on the background; otherwise the same
// hue mixed with white (on a dark background) or black (on a light one), only as far
// as it takes to read.
QColor readableOn(const QColor& colour, const QColor& background);

// Black or white, whichever reads better on a background of a fixed colour.
QColor textOn(const QColor& background);

} // namespace toolkit::contrast
