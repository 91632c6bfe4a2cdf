/*
 * Puts the application's token source ahead of Qt's own activation, and leaves questions of
 * waiting and of outdated tokens to it.
 */
#include "toolkit/private/wayland_window_system.h"

#include "toolkit/private/activation_tokens.h"

namespace toolkit {

WaylandWindowSystem::WaylandWindowSystem(ActivationTokens* activation)
    : activation_(activation) {}

WindowSystem::Activation WaylandWindowSystem::activate(QWidget* box) {
    if (activation_->activate(box))
        return Activation::Granted;
    // False means nothing was asked of the compositor, so this request does not double another.
    return QtWindowSystem::activate(box);
}

void WaylandWindowSystem::catchUp() {
    activation_->catchUp();
}

bool WaylandWindowSystem::actsOnActivationAtOnce() {
    return activation_->actsAtOnce();
}

bool WaylandWindowSystem::activationOutdated() {
    return activation_->pressedSinceToken();
}

} // namespace toolkit
