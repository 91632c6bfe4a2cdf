#include "toolkit/private/contrast.h"

#include <algorithm>
#include <array>

namespace toolkit::contrast {

namespace {

// The fifth root by Newton's method, which from 1 falls towards the root and stops
// where it can fall no further: within a few units of the last place, for x in (0, 1].
constexpr double fifthRoot(double x) {
    double y = 1;
    for (int step = 0; step < 100; ++step) {
        const double next = (4 * y + x / (y * y * y * y)) / 5;
        if (next >= y)
            break;
        y = next;
    }
    return y;
}

// sRGB's transfer function, ((c + 0.055) / 1.055) to the power 2.4 (2 + 2/5), for every
// channel value, worked out when the program is built. std::pow at run time would bring
// the maths library's tables into every panel before its first paint, about 0.2 MiB of
// memory for the few colours the window checks.
constexpr std::array<double, 256> LinearChannel = [] {
    std::array<double, 256> linear{};
    for (int channel = 0; channel < 256; ++channel) {
        const double c = channel / 255.0;
        const double x = (c + 0.055) / 1.055;
        const double root = fifthRoot(x);
        linear[channel] = c <= 0.04045 ? c / 12.92 : x * x * root * root;
    }
    return linear;
}();

double linear(int channel) {
    return LinearChannel[channel];
}

double luminance(const QColor& colour) {
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
}

QColor mix(const QColor& from, const QColor& to, int step, int steps) {
    const auto channel = [&](int a, int b) { return a + ((b - a) * step + steps / 2) / steps; };
    const QColor a = from.toRgb();
    const QColor b = to.toRgb();
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()),
                  channel(a.blue(), b.blue()));
}

} // namespace

double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor readableOn(const QColor& colour, const QColor& background) {
    if (ratio(colour, background) >= Readable)
        return colour;
    // Towards whichever end lies further from the background; in 256 steps, so the
    // colour moves no further than a whole step of one channel beyond where it reads.
    const QColor end = textOn(background);
    constexpr int Steps = 256;
    for (int step = 1; step < Steps; ++step) {
        const QColor mixed = mix(colour, end, step, Steps);
        if (ratio(mixed, background) >= Readable)
            return mixed;
    }
    return end;
}

QColor textOn(const QColor& background) {
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return ratio(black, background) >= ratio(white, background) ? black : white;
}

} // namespace toolkit::contrast
