#include "toolkit/private/rectangle_widget.h"

#include "toolkit/private/native.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace toolkit {

RectangleWidget::RectangleWidget(const Geometry& geometry, std::optional<QColor> fill, bool border,
                                 QWidget* parent)
    : QWidget(parent)
    , geometry_(geometry)
    , heightTwips_(float(geometry.height))
    , fill_(fill)
    , border_(border) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    // A filled rectangle covers its whole area, which spares Qt painting what lies behind.
    setAttribute(Qt::WA_OpaquePaintEvent, fill_.has_value());
    // Without a border its look does not depend on its size, so a height change repaints
    // only the strip it grew by (or, shrinking, what it uncovered), not the whole of it.
    setAttribute(Qt::WA_StaticContents, fill_.has_value() && !border_);
    setGeometry(native::toPixels(geometry_));
}

void RectangleWidget::setHeightTwips(float twips) {
    heightTwips_ = twips;
    const int top = native::toPixels(geometry_.top);
    const int bottom = native::toPixels(double(geometry_.top) + double(twips));
    const int pixels = std::max(0, bottom - top);
    if (pixels != height())
        resize(width(), pixels);
}

void RectangleWidget::setLevel(const QString& name, const RectangleWidget* cover) {
    levelName_ = name;
    cover_ = cover;
}

int RectangleWidget::levelPercent() const {
    if (!cover_ || !(heightTwips_ > 0))
        return 0;
    const double uncovered = 1.0 - double(cover_->heightTwips()) / double(heightTwips_);
    // A height may be any single-precision value, NaN included: that reads as empty.
    return std::isnan(uncovered) ? 0 : int(std::lround(100 * std::clamp(uncovered, 0.0, 1.0)));
}

void RectangleWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Whole-pixel fills without antialiasing keep the edges sharp at any scale, and the
    // three rectangles of a glass cover exactly the same columns.
    if (fill_)
        painter.fillRect(rect(), *fill_);
    if (border_) {
        // One logical pixel, as a whole number of device pixels: the same width on every
        // side wherever the rectangle lies, where 1.5 device pixels would round to one or
        // two depending on the position.
        const qreal dpr = devicePixelRatioF();
        const qreal line = std::max(1.0, std::round(dpr)) / dpr;
        const QColor pen = palette().color(QPalette::WindowText);
        const qreal w = width();
        const qreal h = height();
        painter.fillRect(QRectF(0, 0, w, line), pen);
        painter.fillRect(QRectF(0, h - line, w, line), pen);
        painter.fillRect(QRectF(0, 0, line, h), pen);
        painter.fillRect(QRectF(w - line, 0, line, h), pen);
    }
}

} // namespace toolkit
