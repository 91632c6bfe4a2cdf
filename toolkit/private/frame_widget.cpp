#include "toolkit/private/frame_widget.h"

#include "toolkit/private/contrast.h"

#include <QPainter>

namespace toolkit {

namespace {
constexpr int CaptionInset = 8; // from the frame's left edge to the caption, in pixels
constexpr int CaptionPadding = 2;
} // namespace

FrameWidget::FrameWidget(const QString& title, QWidget* parent)
    : QGroupBox(title, parent) {
    // Assistive technology names a control inside a group box after the group; a frame
    // inside another frame would read as the outer one. Each frame is named by its caption.
    setAccessibleName(title);
}

void FrameWidget::setCaptionColour(const QColor& colour) {
    captionColour_ = colour;
    update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const int captionHeight = metrics.height();

    // The edge runs through the middle of the caption: a dark line with a light one
    // just inside it.
    const QRect edge = rect().adjusted(0, captionHeight / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(edge);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(edge.translated(1, 1));

    if (title().isEmpty())
        return;
    const QRect caption(CaptionInset, 0, metrics.horizontalAdvance(title()) + 2 * CaptionPadding,
                        captionHeight);
    painter.fillRect(caption, palette().window());
    // A caption of its own colour keeps its hue on any window, lightened on a dark one
    // (or darkened on a light one) where the colour as given would not read.
    const QColor window = palette().color(QPalette::Window);
    painter.setPen(captionColour_.isValid() ? contrast::readableOn(captionColour_, window)
                                            : palette().color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignCenter | Qt::TextSingleLine, title());
}

} // namespace toolkit
