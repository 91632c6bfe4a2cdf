#pragma once

#include "toolkit/private/window_system.h"

#include <memory>

namespace toolkit {

// The window system for the platform the program runs on, chosen by the Qt fences
// (qt_policy.h). The one place that knows the platforms' window systems.
std::unique_ptr<WindowSystem> platformWindowSystem();

} // namespace toolkit
