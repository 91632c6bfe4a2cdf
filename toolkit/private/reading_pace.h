#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QAccessibleEvent;
class QAccessibleTextUpdateEvent;
class QLineEdit;

namespace toolkit {

// How fast a screen reader is told of a count that changes while its box has the focus.
// A screen reader takes text that changes in the focused field for completion and reads
// every change, ten a second while a tap pours. So at most two readings a second go on,
// each of the whole count, and each is announced too where Qt can (ReadingAnnouncement).
// A box without the focus is not read as it changes, and typing is passed on as it comes.
class ReadingPace : public QObject {
    Q_OBJECT

public:
    // Passes an event on to the desktop's accessibility bus.
    using Forward = void (*)(QAccessibleEvent* event);

    // The time the pace is kept by: the steady clock and Qt's timers, or a test's own.
    class Clock {
    public:
        virtual ~Clock() = default;
        virtual std::chrono::milliseconds now() const = 0;
        // Calls back once, that long from now, unless the context has gone by then.
        virtual void after(std::chrono::milliseconds wait, QObject* context,
                           std::function<void()> callback) = 0;
    };

    // The shortest time between two readings of a count that changes under the focus.
    static constexpr std::chrono::milliseconds ReadingInterval{500};

    ReadingPace(Forward forward, QObject* parent, std::unique_ptr<Clock> clock = nullptr);

    // Passes a text box's new text on, unless it waits because the box has the focus and
    // its last reading was less than an interval ago. The first change after a pause goes
    // at once; one that waits is told, with whatever the box holds then, when the interval
    // ends.
    void pass(QAccessibleTextUpdateEvent* event);

private:
    struct Pace {
        QString told;                                      // the text last passed on
        std::optional<std::chrono::milliseconds> lastTold; // when
        bool held = false; // a change waits for the end of the interval
    };

    bool holdBack(QAccessibleTextUpdateEvent* event);
    void release(const QPointer<QLineEdit>& box);
    void tell(QAccessibleTextUpdateEvent* event);

    Forward forward_;
    std::unique_ptr<Clock> clock_;
    QHash<const QObject*, Pace> paces_;
};

} // namespace toolkit
