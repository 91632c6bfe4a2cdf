#pragma once

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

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

    ReadingPace(Forward forward, QObject* parent);

    // Passes a text box's new text on, unless it waits because the box has the focus and
    // its last reading was less than an interval ago. The first change after a pause goes
    // at once; one that waits is told, with whatever the box holds then, when the interval
    // ends.
    void pass(QAccessibleTextUpdateEvent* event);

private:
    struct Pace {
        QString told;           // the text last passed on
        QElapsedTimer lastTold; // when
        bool held = false;      // a change waits for the end of the interval
    };

    bool holdBack(QAccessibleTextUpdateEvent* event);
    void release(const QPointer<QLineEdit>& box);
    void tell(QAccessibleTextUpdateEvent* event);

    Forward forward_;
    QHash<const QObject*, Pace> paces_;
};

} // namespace toolkit
