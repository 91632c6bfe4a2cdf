#pragma once

#include <memory>

namespace toolkit {

class WindowSystem;

// Which of Qt's platforms the program runs on, told in one place: Wayland under any of the
// Wayland client's names ("wayland", "wayland-egl", ...), all of which are its one client
// code; X11 as Qt's xcb platform.
bool runsOnWayland();
bool runsOnX11();

// The window system for the platform the program runs on, chosen by the Qt fences
// (qt_policy.h). The one place that knows the platforms' window systems.
std::unique_ptr<WindowSystem> platformWindowSystem();

} // namespace toolkit
