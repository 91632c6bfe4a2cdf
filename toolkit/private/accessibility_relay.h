#pragma once

#include <QObject>

class QAccessibleEvent;

namespace toolkit {

class ReadingPace;

// Stands between the controls' accessibility events and Qt's bridge to the desktop's
// accessibility bus, through QAccessible::installUpdateHandler, which Qt keeps for its
// own use: Qt hands every event to the one handler installed, and to its bridge only
// while there is none. The relay passes each event on, except where a screen reader
// would be told badly: a count under the focus goes at the reading pace (ReadingPace),
// and where Qt's bridge sends a changed name without the name, the relay sends it with
// the name (AtSpiNameChange). Besides, a list's field is told it lost the focus with its
// list, and has it again after its list's focus is told (ProxiedFocus).
class AccessibilityRelay : public QObject {
    Q_OBJECT

public:
    // Puts the relay in place for the application, or back in place after something
    // else took Qt's update handler (as Qt Test's accessibility helper does, and on its
    // cleanup leaves none).
    static void install();
    // Whether the relay is the handler Qt hands events to.
    static bool isInPlace();
    ~AccessibilityRelay() override;

private:
    explicit AccessibilityRelay(QObject* parent);
    static void handle(QAccessibleEvent* event);
    static void forward(QAccessibleEvent* event);
    void relay(QAccessibleEvent* event);

    ReadingPace* pace_;
};

} // namespace toolkit
