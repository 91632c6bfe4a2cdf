#pragma once

#include <QPushButton>

class QTouchEvent;

namespace toolkit {

// A push button whose caption wraps onto several lines when it is wider than the
// button, so that a long caption in a large font stays readable instead of clipped.
//
// It takes touch itself: Qt turns only the first finger on the screen into mouse
// input, so a second finger pressing another button at the same moment was lost. Each
// finger now presses the button it lands on, which clicks once when that finger lifts
// inside it, as with the mouse; a finger that slides off before lifting clicks nothing.
class ButtonWidget : public QPushButton {
    Q_OBJECT

public:
    ButtonWidget(const QString& caption, QWidget* parent);

protected:
    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void touch(QTouchEvent* event);

    // The finger that pressed this button, while it is on the screen.
    int finger_ = -1;
};

} // namespace toolkit
