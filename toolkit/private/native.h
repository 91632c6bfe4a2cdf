#pragma once

// Conversions shared by the toolkit's own sources; not for use outside toolkit/.

#include "toolkit/colour.h"
#include "toolkit/font.h"
#include "toolkit/units.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <limits>
#include <optional>
#include <string_view>

class QWidget;

namespace toolkit::native {

QColor toQColor(Colour colour);

// Pixel edges are rounded on their own, so controls sharing an edge in twips share it
// in pixels too and no gap opens between them.
int toPixels(double twips);
QRect toPixels(const Geometry& geometry);

QFont toQFont(const Font& font);

QString toQString(std::string_view text);

// The longest text a field takes: as long as a user can type or paste. A line edit
// otherwise stops at 32767 characters and silently drops the rest of a paste.
inline constexpr int NoLengthLimit = std::numeric_limits<int>::max();

// Creation steps common to every drawn control: geometry, font (or the window's
// default font when none is given) and tab position.
void place(QWidget* widget, const Geometry& geometry, const std::optional<Font>& font,
           int tabIndex);

// The tab position a control was created with, or -1.
int tabIndex(const QWidget* widget);

} // namespace toolkit::native
