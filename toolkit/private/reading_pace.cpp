#include "toolkit/private/reading_pace.h"

#include "toolkit/private/reading_announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace toolkit {

namespace {

// The program's time: the steady clock, and Qt's timers.
class SteadyClock : public ReadingPace::Clock {
public:
    SteadyClock() { started_.start(); }
    std::chrono::milliseconds now() const override {
        return std::chrono::milliseconds(started_.elapsed());
    }
    void after(std::chrono::milliseconds wait, QObject* context,
               std::function<void()> callback) override {
        QTimer::singleShot(wait, context, std::move(callback));
    }

private:
    QElapsedTimer started_;
};

} // namespace

ReadingPace::ReadingPace(Forward forward, QObject* parent, std::unique_ptr<Clock> clock)
    : QObject(parent)
    , forward_(forward)
    , clock_(clock ? std::move(clock) : std::make_unique<SteadyClock>()) {}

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
    const std::chrono::milliseconds now = clock_->now();
    if (box->hasFocus() && pace.lastTold && now - *pace.lastTold < ReadingInterval) {
        pace.held = true;
        clock_->after(*pace.lastTold + ReadingInterval - now, this,
                      [this, guard = QPointer<QLineEdit>(box)] { release(guard); });
        return true;
    }
    pace.told = event->textInserted();
    pace.lastTold = now;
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
    pace.lastTold = clock_->now();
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
