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
// It sends through AtSpiSignal, which leans on things of the bridge that Qt does not
// promise. So it is kept only where the bridge needs it. Qt 6.4.2's AtSpiAdaptor::notify() sends,
// for QAccessible::NameChanged, variantForPath(path), a reference to the object; Qt 6.8.2's sends
// iface->text(QAccessible::Name), the name itself, and needs no mend. The releases between were not
// read: they keep the mend, which sends what 6.8.2 sends. test_accessibility_bus sends Qt's own
// event past the mend and fails when what the bridge sends does not agree with Needed, on either
// side.
class AtSpiNameChange {
public:
    static constexpr bool Needed = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

    // Sends the change with the new name on the bridge's own connection. Returns false,
    // leaving the event to Qt, when there is no bridge to send it or no object to name.
    static bool send(QAccessibleEvent* event);
};

} // namespace toolkit
