/*
 * Carries a question to a control and its answer back: put() sends this object synchronously, so
 * restate() or drop() has taken effect by the time sendEvent() returns.
 */
#include "toolkit/private/accessible_restatement.h"

#include <QAccessible>
#include <QCoreApplication>

#include <utility>

namespace toolkit {

namespace {

// The events that count in the text: a control that counts otherwise has only these to
// restate.
bool isAboutText(const QAccessibleEvent* event) {
    switch (event->type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
        return true;
    default:
        return false;
    }
}

} // namespace

AccessibleRestatement::AccessibleRestatement(QAccessibleEvent* event)
    : QEvent(kind())
    , asked_(event) {}

AccessibleRestatement::~AccessibleRestatement() = default;

QEvent::Type AccessibleRestatement::kind() {
    // Registered once, on first use, so every instance shares the same type.
    static const auto type = Type(registerEventType());
    return type;
}

QAccessibleEvent* AccessibleRestatement::put() {
    if (QObject* control = asked_->object(); control && isAboutText(asked_))
        QCoreApplication::sendEvent(control, this);
    // A drop wins even if the control has also restated the event.
    if (dropped_)
        return nullptr;
    // A restated event belongs to this object, so the caller must finish with the returned pointer
    // before this is destroyed.
    return restated_ ? restated_.get() : asked_;
}

void AccessibleRestatement::restate(std::unique_ptr<QAccessibleEvent> event) {
    restated_ = std::move(event);
}

void AccessibleRestatement::drop() {
    dropped_ = true;
}

} // namespace toolkit
