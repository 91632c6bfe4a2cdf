#pragma once

#include <QtGlobal>

class QAccessibleEvent;

namespace toolkit {

// Mends the event by which Qt's bridge to the AT-SPI bus tells a screen reader that an
// object's name changed ("object:property-change:accessible-name"). Qt 6.4's bridge
// sends a reference to the object itself where the new name belongs, so a screen reader
// has nothing to speak when the focused button's caption changes ("bad content sent to
// speak()"). This sends the event itself, with the new name, in place of Qt's.
//
// It leans on three things of the bridge that Qt does not promise: the name of its
// D-Bus connection, the form of its object paths and the shape of the signal. qtbase's
// current sources send the name themselves; the first release that does is not pinned
// down here, so the mend is kept for the releases known to need it, up to 6.4, and
// retires itself from 6.5 on. test_accessibility_bus then checks Qt's own event: should
// it still carry no name, that test fails, and this range is to be widened.
class AtSpiNameChange {
public:
    static constexpr bool Needed = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);

    // Sends the change with the new name on the bridge's own connection. Returns false,
    // leaving the event to Qt, when there is no bridge to send it or no object to name.
    static bool send(QAccessibleEvent* event);
};

} // namespace toolkit
