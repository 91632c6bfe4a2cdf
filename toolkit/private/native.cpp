#include "toolkit/private/native.h"

#include <QFontDatabase>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace toolkit::native {

namespace {
constexpr const char* TabIndexProperty = "toolkitTabIndex";

// The face itself when it is installed, otherwise its stand-in from the application's
// substitution table. Asking for a face that is not installed would make Qt search the
// system's fallbacks for it, afresh for every family and style, before it took the
// stand-in; the installed families are listed once instead.
QString installedFace(const std::string& face) {
    static const QStringList installed = QFontDatabase::families();
    const QString name = QString::fromStdString(face);
    return installed.contains(name, Qt::CaseInsensitive) ? name : QFont::substitute(name);
}
} // namespace

QColor toQColor(Colour colour) {
    return QColor(colour.red(), colour.green(), colour.blue());
}

int toPixels(double twips) {
    // Rectangle heights may be any single-precision value; clamp what Qt cannot lay out.
    const double pixels = std::round(twips / TwipsPerPixel);
    if (std::isnan(pixels))
        return 0;
    return int(std::clamp(pixels, -double(QWIDGETSIZE_MAX), double(QWIDGETSIZE_MAX)));
}

QRect toPixels(const Geometry& g) {
    const int left = toPixels(g.left);
    const int top = toPixels(g.top);
    const int right = toPixels(double(g.left) + g.width);
    const int bottom = toPixels(double(g.top) + g.height);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QFont toQFont(const Font& font) {
    QFont result(installedFace(font.face));
    result.setPointSizeF(font.points);
    result.setWeight(QFont::Weight(font.weight));
    result.setItalic(false);
    result.setUnderline(false);
    result.setStrikeOut(false);
    return result;
}

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void place(QWidget* widget, const Geometry& geometry, const std::optional<Font>& font,
           int tabIndex) {
    widget->setGeometry(toPixels(geometry));
    // Every control sets its font itself: a frame's caption font must not reach the
    // controls inside it.
    if (font)
        widget->setFont(toQFont(*font));
    else
        widget->setFont(widget->window()->font());
    widget->setProperty(TabIndexProperty, tabIndex);
}

int tabIndex(const QWidget* widget) {
    const QVariant value = widget->property(TabIndexProperty);
    return value.isValid() ? value.toInt() : -1;
}

} // namespace toolkit::native
