#pragma once

class QAccessibleInterface;
class QString;
class QVariant;

namespace toolkit {

// An event signal on the AT-SPI bus in the shape Qt's bridge gives its own, sent on the
// bridge's connection, for the events a release of the bridge does not send as a screen
// reader needs them. It leans on three things of the bridge that Qt does not promise: the
// name of its D-Bus connection, the form of its object paths and the shape of the signal;
// so each mend that uses it is kept only for the releases whose bridge needs it.
class AtSpiSignal {
public:
    // Sends org.a11y.atspi.Event.Object's member (kind, detail1, 0, value, application)
    // about the object. Returns false when there is no bridge to send it or no object to name.
    static bool send(QAccessibleInterface* object, const QString& member, const QString& kind,
                     int detail1, const QVariant& value);
};

} // namespace toolkit
