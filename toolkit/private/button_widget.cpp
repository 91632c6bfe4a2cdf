#include "toolkit/private/button_widget.h"

#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTouchEvent>

namespace toolkit {

ButtonWidget::ButtonWidget(const QString& caption, QWidget* parent)
    : QPushButton(caption, parent) {
    // Qt sends each touch point to the widget under it that takes touch, so two buttons
    // pressed by two fingers each hear of their own finger.
    setAttribute(Qt::WA_AcceptTouchEvents);
}

bool ButtonWidget::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
        touch(static_cast<QTouchEvent*>(event));
        return true;
    default:
        return QPushButton::event(event);
    }
}

void ButtonWidget::touch(QTouchEvent* event) {
    event->accept();
    if (event->type() == QEvent::TouchCancel) {
        finger_ = -1;
        setDown(false);
        return;
    }
    for (const QEventPoint& point : event->points()) {
        if (finger_ == -1 && point.state() == QEventPoint::Pressed && isEnabled()) {
            finger_ = point.id();
            setDown(true);
            continue;
        }
        if (point.id() != finger_)
            continue;
        // As with the mouse, the button shows pressed while the finger is over it, and
        // the finger's lifting clicks it only there.
        const bool inside = hitButton(point.position().toPoint());
        if (point.state() == QEventPoint::Released) {
            finger_ = -1;
            setDown(false);
            if (inside && isEnabled())
                click();
        } else {
            setDown(inside);
        }
    }
}

// Qt gives the focus to each button a finger lands on, as it does for the mouse, and a
// button lets go of its press as it loses the focus: that ends a press of Space, but a
// finger still on the button goes on holding it.
void ButtonWidget::focusOutEvent(QFocusEvent* event) {
    const bool held = finger_ != -1 && isDown();
    QPushButton::focusOutEvent(event);
    if (held)
        setDown(true);
}

void ButtonWidget::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    // The label is drawn here rather than by the style so that it can wrap.
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
    painter.drawItemText(area, flags, option.palette, isEnabled(), text(), QPalette::ButtonText);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace toolkit
