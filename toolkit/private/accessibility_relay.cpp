#include "toolkit/private/accessibility_relay.h"

#include "toolkit/private/accessible_restatement.h"
#include "toolkit/private/atspi_name_change.h"
#include "toolkit/private/proxied_focus.h"
#include "toolkit/private/qt_policy.h"
#include "toolkit/private/reading_pace.h"

#include <QAccessible>
#include <QApplication>

namespace toolkit {

namespace {

AccessibilityRelay* installed = nullptr;

} // namespace

AccessibilityRelay::AccessibilityRelay(QObject* parent)
    : QObject(parent)
    , pace_(new ReadingPace(&AccessibilityRelay::forward, this)) {
    new ProxiedFocus(&AccessibilityRelay::forward, this);
}

AccessibilityRelay::~AccessibilityRelay() {
    if (isInPlace())
        QAccessible::installUpdateHandler(nullptr);
    installed = nullptr;
}

void AccessibilityRelay::install() {
    if (!installed)
        installed = new AccessibilityRelay(qApp);
    QAccessible::installUpdateHandler(&AccessibilityRelay::handle);
}

// Qt tells which handler is installed only by handing it back when another is.
bool AccessibilityRelay::isInPlace() {
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(current);
    return installed && current == &AccessibilityRelay::handle;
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

void AccessibilityRelay::relay(QAccessibleEvent* asked) {
    // As the control's accessible interface counts its text, which may not be as Qt's
    // widget does; null when it is no news.
    AccessibleRestatement restatement(asked);
    QAccessibleEvent* event = restatement.put();
    if (!event)
        return;
    switch (event->type()) {
    case QAccessible::NameChanged:
        if constexpr (qt_policy::MendAtSpiNameChange) {
            if (AtSpiNameChange::send(event))
                return;
        }
        break;
    case QAccessible::TextUpdated:
        pace_->pass(static_cast<QAccessibleTextUpdateEvent*>(event));
        return;
    default:
        break;
    }
    forward(event);
}

} // namespace toolkit
