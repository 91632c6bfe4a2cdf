#include "toolkit/private/accessibility_relay.h"

#include "toolkit/private/long_text_field.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLineEdit>
#include <QTimer>

#include <chrono>

namespace toolkit {

namespace {

using namespace std::chrono_literals;

// The shortest time between two readings of a count that changes under the focus.
constexpr std::chrono::milliseconds ReadingInterval = 500ms;

AccessibilityRelay* installed = nullptr;

// Where Qt's bridge keeps its connection to the accessibility bus, and how it names
// objects there.
const QString BridgeConnection = QStringLiteral("a11y");
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");
const QString ApplicationPath = QStringLiteral("/org/a11y/atspi/accessible/root");

} // namespace

AccessibilityRelay::AccessibilityRelay(QObject* parent)
    : QObject(parent) {}

AccessibilityRelay::~AccessibilityRelay() {
    QAccessible::installUpdateHandler(nullptr);
    installed = nullptr;
}

void AccessibilityRelay::install() {
    if (installed)
        return;
    installed = new AccessibilityRelay(qApp);
    QAccessible::installUpdateHandler(&AccessibilityRelay::handle);
}

void AccessibilityRelay::handle(QAccessibleEvent* event) {
    if (installed)
        installed->relay(event);
    else
        forward(event);
}

// Qt hands an event to its bridge only while no handler is installed.
void AccessibilityRelay::forward(QAccessibleEvent* event) {
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

void AccessibilityRelay::relay(QAccessibleEvent* event) {
    // A long field moving its window: its text is the same, and the field tells a
    // replaced text itself. What changes within the window is told in the whole text.
    if (LongTextField::isRestating(event))
        return;
    if (const auto whole = LongTextField::inWholeText(event)) {
        forward(whole.get());
        return;
    }
    switch (event->type()) {
    case QAccessible::NameChanged:
        if (sendNameChange(event))
            return;
        break;
    case QAccessible::TextUpdated:
        if (holdBack(static_cast<QAccessibleTextUpdateEvent*>(event)))
            return;
        break;
    default:
        break;
    }
    forward(event);
}

// The signal Qt's bridge sends for a changed name, on its own connection, with the
// new name as the signal's value. Returns false when there is no bridge to send it.
bool AccessibilityRelay::sendNameChange(QAccessibleEvent* event) {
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

// Whether a text box's new text waits, because the box has the focus and its last
// reading was less than an interval ago. The first change after a pause goes at once.
bool AccessibilityRelay::holdBack(QAccessibleTextUpdateEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(event->object());
    if (!box)
        return false;
    if (!paces_.contains(box))
        connect(box, &QObject::destroyed, this, [this, box] { paces_.remove(box); });
    Pace& pace = paces_[box];
    if (pace.held)
        return true;
    const std::chrono::milliseconds since(pace.lastTold.isValid() ? pace.lastTold.elapsed() : 0);
    if (box->hasFocus() && pace.lastTold.isValid() && since < ReadingInterval) {
        pace.held = true;
        QTimer::singleShot(ReadingInterval - since, this,
                           [this, guard = QPointer<QLineEdit>(box)] { release(guard); });
        return true;
    }
    pace.told = event->textInserted();
    pace.lastTold.start();
    return false;
}

// The end of an interval: what the box holds now, as one change from what was last told.
void AccessibilityRelay::release(const QPointer<QLineEdit>& box) {
    if (!box)
        return;
    Pace& pace = paces_[box];
    pace.held = false;
    auto* field = qobject_cast<LongTextField*>(box.data());
    const QString now = field ? field->wholeText() : box->text();
    if (now == pace.told)
        return;
    QAccessibleTextUpdateEvent update(box, 0, pace.told, now);
    pace.told = now;
    pace.lastTold.start();
    forward(&update);
}

} // namespace toolkit
