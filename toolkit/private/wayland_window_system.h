#pragma once

#include "toolkit/private/qt_window_system.h"

namespace toolkit {

class ActivationTokens;

// The window system on Wayland: as Qt knows it, but a box is activated with a token the
// panel asks for itself, for the last press (qt_policy::AskWaylandActivationWithPress);
// where it has none to ask with, as Qt asks. The tokens are the application's
// WaylandActivation, or a test's own.
class WaylandWindowSystem : public QtWindowSystem {
public:
    explicit WaylandWindowSystem(ActivationTokens* activation);

    Activation activate(QWidget* box) override;
    void catchUp() override;
    bool activationOutdated() override;
    bool actsOnActivationAtOnce() override;

private:
    ActivationTokens* activation_; // the application's
};

} // namespace toolkit
