#pragma once

class QWidget;

namespace toolkit {

// Whether the window system's own keyboard focus is in the top-level widget, asked of
// the window system rather than read from Qt's idea of the active window: on X11 the
// X server's input focus. Elsewhere the window system cannot be asked, and Qt's idea
// is taken.
//
// Qt 6.4's xcb platform learns which window is active only from the focus events the X
// server sends it, and never asks. Under GNOME Shell 43 through Xwayland, about one
// click on the window in eight left the X server's focus on the window after a box had
// taken it, while Qt went on believing the box active: its activation was then never
// asked for again. Where in Qt the move back is missed was not pinned down, so the
// question is asked of the X server for the releases known to need it, up to 6.4. From
// 6.5 on Qt's idea is taken again; test_input_focus then fails, and
// test_gnome_xwayland_warnings run in a loop tells whether the range is to be widened.
bool holdsInputFocus(const QWidget* window);

} // namespace toolkit
