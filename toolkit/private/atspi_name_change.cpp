#include "toolkit/private/atspi_name_change.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>

namespace toolkit {

namespace {

// Where Qt's bridge keeps its connection to the accessibility bus, and how it names
// objects there.
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString ApplicationPath = QStringLiteral("/org/a11y/atspi/accessible/root");

} // namespace

// The signal Qt's bridge sends for a changed name, on its own connection, with the new
// name as the signal's value.
bool AtSpiNameChange::send(QAccessibleEvent* event) {
    QDBusConnection bus(BridgeConnection);
    if (!bus.isConnected())
        return false;
    QAccessibleInterface* interface = event->accessibleInterface();
    if (!interface || !interface->isValid() || interface->role() == QAccessible::Application)
        return false;
    const QString path = ObjectPathPrefix + QString::number(QAccessible::uniqueId(interface));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(ApplicationPath);
    application.endStructure();
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    signal << QStringLiteral("accessible-name") << 0 << 0
           << QVariant::fromValue(QDBusVariant(interface->text(QAccessible::Name)))
           << QVariant::fromValue(application);
    return bus.send(signal);
}

} // namespace toolkit
