#include "toolkit/private/qt_window_system.h"

#include <QWidget>
#include <QWindow>

namespace toolkit {

WindowSystem::Activation QtWindowSystem::activate(QWidget* box) {
    if (!box->windowHandle())
        return Activation::Refused;
    box->activateWindow();
    return Activation::Asked;
}

bool QtWindowSystem::holdsFocus(const QWidget* box) const {
    return box->isActiveWindow();
}

void QtWindowSystem::showAfresh(QWidget* box) {
    box->show();
}

QRect QtWindowSystem::clientOf(const QWidget* window) const {
    return window->geometry();
}

// The decorations are as Qt tells them, which it reads off the window manager's
// _NET_FRAME_EXTENTS or its frame's size, not off a place: the frame goes where the client
// area stands, which on X11 is where the X server has it rather than Qt's belief.
QRect QtWindowSystem::frameOf(const QWidget* box, const QRect& client) const {
    return box->frameGeometry().translated(client.topLeft() - box->geometry().topLeft());
}

} // namespace toolkit
