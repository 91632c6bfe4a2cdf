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

// Stands between the controls' accessibility events and Qt's bridge to the desktop's
// accessibility bus, and mends two things a screen reader would otherwise be told badly:
//
// - A changed name. Qt 6.4's bridge sends the object itself where the new name belongs,
//   so a screen reader has nothing to speak when the focused button's caption changes
//   ("bad content sent to speak()"). The relay sends the change with the new name.
// - A count that changes while its box has the focus. A screen reader takes text that
//   changes in the focused field for completion and reads every change, ten a second
//   while a tap pours. The relay passes on at most two readings a second, each of the
//   whole count; typing is passed on as it comes.
class AccessibilityRelay : public QObject {
    Q_OBJECT

public:
    // Puts the relay in place for the application; once is enough.
    static void install();
    ~AccessibilityRelay() override;

private:
    struct Pace {
        QString told;           // the text last passed on
        QElapsedTimer lastTold; // when
        bool held = false;      // a change waits for the end of the interval
    };

    explicit AccessibilityRelay(QObject* parent);
    static void handle(QAccessibleEvent* event);
    static void forward(QAccessibleEvent* event);
    static bool sendNameChange(QAccessibleEvent* event);
    void relay(QAccessibleEvent* event);
    bool holdBack(QAccessibleTextUpdateEvent* event);
    void release(const QPointer<QLineEdit>& box);

    QHash<const QObject*, Pace> paces_;
};

} // namespace toolkit
