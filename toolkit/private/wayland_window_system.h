#pragma once

#include "toolkit/private/qt_window_system.h"

namespace toolkit {

class WaylandActivation;

// The window system on Wayland: as Qt knows it, but a box is activated with a token the
// panel asks for itself, for the last press (qt_policy::AskWaylandActivationWithPress);
// where it has none to ask with, as Qt asks.
class WaylandWindowSystem : public QtWindowSystem {
public:
    explicit WaylandWindowSystem(WaylandActivation* activation);

    Activation activate(QWidget* box) override;
    void catchUp() override;
    bool activationOutdated() override;
    bool actsOnActivationAtOnce() override;

private:
    WaylandActivation* activation_; // the application's
};

} // namespace toolkit
