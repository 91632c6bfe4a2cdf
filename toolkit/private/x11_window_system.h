#pragma once

#include "toolkit/private/qt_window_system.h"

namespace toolkit {

// The window system on X11: as Qt knows it, but for where the keyboard focus is, which is
// asked of the X server rather than read from Qt's idea of the active window
// (qt_policy::AskX11InputFocus), and for where the windows stand and what the window
// manager draws round them, which are asked of the X server too
// (qt_policy::AskX11Geometry): Qt may believe a window to stand where a window manager had
// it only half way through framing it, and keep its frame as it was then.
class X11WindowSystem : public QtWindowSystem {
public:
    bool holdsFocus(const QWidget* box) const override;
    Framing framingOf(const QWidget* window) const override;
    bool buried(const QWidget* box) const override;
};

} // namespace toolkit
