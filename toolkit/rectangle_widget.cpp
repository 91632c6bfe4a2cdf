#include "toolkit/rectangle_widget.h"

#include "toolkit/native.h"

#include <QPainter>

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

void RectangleWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Whole-pixel fills without antialiasing keep the edges sharp at any scale, and the
    // three rectangles of a glass cover exactly the same columns.
    if (fill_)
        painter.fillRect(rect(), *fill_);
    if (border_) {
        const QColor pen = palette().color(QPalette::WindowText);
        const int w = width();
        const int h = height();
        painter.fillRect(0, 0, w, 1, pen);
        painter.fillRect(0, h - 1, w, 1, pen);
        painter.fillRect(0, 0, 1, h, pen);
        painter.fillRect(w - 1, 0, 1, h, pen);
    }
}

} // namespace toolkit
