#pragma once

#include <QPushButton>

namespace toolkit {

// A push button whose caption wraps onto several lines when it is wider than the
// button, so that a long caption in a large font stays readable instead of clipped.
class ButtonWidget : public QPushButton {
    Q_OBJECT

public:
    ButtonWidget(const QString& caption, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace toolkit
