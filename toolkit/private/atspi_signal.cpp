/*
 * Builds a D-Bus signal by hand and sends it over a connection opened elsewhere, looked up by
 * name.
 */
#include "toolkit/private/atspi_signal.h"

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

bool AtSpiSignal::send(QAccessibleInterface* object, const QString& member, const QString& kind,
                       int detail1, const QVariant& value) {
    // This only looks up an existing connection; if none has that name, isConnected() is false.
    QDBusConnection bus(BridgeConnection);
    if (!bus.isConnected())
        return false;
    // The application object is refused because its path is ApplicationPath, not a numbered one.
    if (!object || !object->isValid() || object->role() == QAccessible::Application)
        return false;
    // An object with id 7 gets the prefix followed by "7".
    const QString path = ObjectPathPrefix + QString::number(QAccessible::uniqueId(object));
    QDBusArgument application;
    application.beginStructure();
    application << bus.baseService() << QDBusObjectPath(ApplicationPath);
    application.endStructure();
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    // The QDBusVariant wrapper keeps the value a variant on the wire, whatever type it holds.
    signal << kind << detail1 << 0 << QVariant::fromValue(QDBusVariant(value))
           << QVariant::fromValue(application);
    // True means the message was queued, not that anyone received it.
    return bus.send(signal);
}

} // namespace toolkit
