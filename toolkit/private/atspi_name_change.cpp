#include "toolkit/private/atspi_name_change.h"

#include "toolkit/private/atspi_signal.h"

#include <QAccessible>

namespace toolkit {

// The signal Qt's bridge sends for a changed name, with the new name as its value.
bool AtSpiNameChange::send(QAccessibleEvent* event) {
    QAccessibleInterface* interface = event->accessibleInterface();
    if (!interface || !interface->isValid())
        return false;
    return AtSpiSignal::send(interface, QStringLiteral("PropertyChange"),
                             QStringLiteral("accessible-name"), 0,
                             interface->text(QAccessible::Name));
}

} // namespace toolkit
