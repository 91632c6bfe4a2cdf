#pragma once

class QWidget;

namespace toolkit {

// Whether the window system's own keyboard focus is in the top-level widget, asked of
// the window system rather than read from Qt's idea of the active window: on X11 the
// X server's input focus. Elsewhere the window system cannot be asked, and Qt's idea
// is taken.
bool holdsInputFocus(const QWidget* window);

} // namespace toolkit
