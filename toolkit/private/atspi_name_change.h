#pragma once

class QAccessibleEvent;

namespace toolkit {

// Mends the event by which Qt's bridge to the AT-SPI bus tells a screen reader that an
// object's name changed ("object:property-change:accessible-name"). Qt 6.4.2's bridge
// sends a reference to the object itself where the new name belongs, so a screen reader
// has nothing to speak when the focused button's caption changes ("bad content sent to
// speak()"). This sends the event itself, with the new name, in place of Qt's.
//
// It sends through AtSpiSignal, which leans on things of the bridge that Qt does not
// promise. So it is kept only where the bridge needs it (qt_policy::MendAtSpiNameChange).
class AtSpiNameChange {
public:
    // Sends the change with the new name on the bridge's own connection. Returns false,
    // leaving the event to Qt, when there is no bridge to send it or no object to name.
    static bool send(QAccessibleEvent* event);
};

} // namespace toolkit
