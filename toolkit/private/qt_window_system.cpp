/*
 * Passes window requests straight to QWidget and keeps no state of its own.
 */
#include "toolkit/private/qt_window_system.h"

#include <QWidget>
#include <QWindow>

namespace toolkit {

WindowSystem::Activation QtWindowSystem::activate(QWidget* box) {
    // Without a window handle, as before a box is first shown, nothing can be activated; Asked
    // means requested, not granted.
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

Framing QtWindowSystem::framingOf(const QWidget* window) const {
    return {window->geometry(), window->frameGeometry()};
}

} // namespace toolkit
