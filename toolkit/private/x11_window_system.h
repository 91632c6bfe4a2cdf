#pragma once

#include "toolkit/private/qt_window_system.h"

namespace toolkit {

// The window system on X11: as Qt knows it, but for where the keyboard focus is, which is
// asked of the X server rather than read from Qt's idea of the active window, and for where
// the windows stand and what the window manager draws round them, which are asked of the X
// server too.
//
// Qt's xcb platform learns which window is active only from the focus events the X server
// sends it, and never asks (qt_policy::AskX11InputFocus). Under GNOME Shell 43 through
// Xwayland, about one click on the window in eight left the X server's focus on the window
// after a box had taken it, while Qt went on believing the box active: its activation was
// then never asked for again. Where in Qt the move back is missed was not pinned down, so
// the X server is asked. test_input_focus fails should the panel stop asking.
//
// Qt may believe a window to stand where a window manager had it only half way through
// framing it, and keep its frame as it was then (qt_policy::AskX11Geometry); the window
// manager then tells nothing that would correct either.
class X11WindowSystem : public QtWindowSystem {
public:
    bool holdsFocus(const QWidget* box) const override;
    QRect clientOf(const QWidget* window) const override;
    QRect frameOf(const QWidget* box, const QRect& client) const override;
    bool buried(const QWidget* box) const override;
};

} // namespace toolkit
