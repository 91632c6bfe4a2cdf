#include "toolkit/private/reading_pace.h"

#include "toolkit/private/reading_announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTimer>

#include <chrono>

namespace toolkit {

namespace {

using namespace std::chrono_literals;

// The shortest time between two readings of a count that changes under the focus.
constexpr std::chrono::milliseconds ReadingInterval = 500ms;

} // namespace

ReadingPace::ReadingPace(Forward forward, QObject* parent)
    : QObject(parent)
    , forward_(forward) {}

void ReadingPace::pass(QAccessibleTextUpdateEvent* event) {
    if (!holdBack(event))
        tell(event);
}

bool ReadingPace::holdBack(QAccessibleTextUpdateEvent* event) {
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
void ReadingPace::release(const QPointer<QLineEdit>& box) {
    if (!box)
        return;
    Pace& pace = paces_[box];
    pace.held = false;
    // As a screen reader reads it: the line edit may hold only a part of the text.
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box.data());
    const QString now = read ? read->text(QAccessible::Value) : box->text();
    if (now == pace.told)
        return;
    QAccessibleTextUpdateEvent update(box, 0, pace.told, now);
    pace.told = now;
    pace.lastTold.start();
    tell(&update);
}

// A reading of the box the user is on is announced as well. A list's field is not: its
// list holds the focus, and tells its own change of value.
void ReadingPace::tell(QAccessibleTextUpdateEvent* event) {
    forward_(event);
    QObject* box = event->object();
    if (!box || box != QApplication::focusWidget())
        return;
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(box);
    if (read)
        ReadingAnnouncement::announce(box, read->text(QAccessible::Value), forward_);
}

} // namespace toolkit
