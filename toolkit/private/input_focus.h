#pragma once

class QWidget;

namespace toolkit {

// Whether the window system's own keyboard focus is in the top-level widget, asked of
// the window system rather than read from Qt's idea of the active window: on X11 the
// X server's input focus. Elsewhere the window system cannot be asked, and Qt's idea
// is taken.
//
// Qt's xcb platform learns which window is active only from the focus events the X
// server sends it, and never asks (input_focus.cpp names where, for the releases read).
// Under GNOME Shell through Xwayland, about one click on the window in eight left the X
// server's focus on the window after a box had taken it, while Qt went on believing the
// box active: its activation was then never asked for again. Where in Qt the move back is
// missed was not pinned down, so the question is asked of the X server; test_input_focus
// fails should it stop being asked where Qt still needs it.
bool holdsInputFocus(const QWidget* window);

} // namespace toolkit
