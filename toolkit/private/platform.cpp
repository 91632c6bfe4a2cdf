#include "toolkit/private/platform.h"

#include "toolkit/private/qt_policy.h"
#include "toolkit/private/qt_window_system.h"
#include "toolkit/private/wayland_activation.h"
#include "toolkit/private/wayland_window_system.h"
#include "toolkit/private/window_system.h"
#include "toolkit/private/x11_window_system.h"

#include <QGuiApplication>

namespace toolkit {

bool runsOnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

bool runsOnX11() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// On Wayland the application's activation is made here, as the first warnings of a window
// are, so that it follows the pointer before the click on the window that buries them.
std::unique_ptr<WindowSystem> platformWindowSystem() {
    if ((qt_policy::AskX11InputFocus || qt_policy::AskX11Geometry) && runsOnX11())
        return std::make_unique<X11WindowSystem>();
    if (qt_policy::AskWaylandActivationWithPress && runsOnWayland()) {
        if (WaylandActivation* activation = WaylandActivation::instance())
            return std::make_unique<WaylandWindowSystem>(activation);
    }
    return std::make_unique<QtWindowSystem>();
}

} // namespace toolkit
