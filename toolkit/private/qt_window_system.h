#pragma once

#include "toolkit/private/window_system.h"

namespace toolkit {

// The window system as Qt knows it, where Qt does all the warnings need: the focus asked
// for as QWidget::activateWindow() asks, Qt's idea of the active window taken for the
// window system's, a box shown afresh by showing it, its frame and place as Qt tells them. The
// platforms where Qt falls short build on it.
class QtWindowSystem : public WindowSystem {
public:
    Activation activate(QWidget* box) override;
    bool holdsFocus(const QWidget* box) const override;
    void showAfresh(QWidget* box) override;
    Framing framingOf(const QWidget* window) const override;
};

} // namespace toolkit
