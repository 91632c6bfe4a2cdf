#pragma once

#include <QObject>

class QAccessibleEvent;
class QWidget;

namespace toolkit {

// Tells a screen reader that a list's edit field lost the focus when its list did.
// The field has the list as its focus proxy, so its accessible state says `focused` while
// the list has the focus (QWidget::hasFocus() follows the proxy). Qt's bridge tells the
// bus of a focus change only for the focus widget itself: AtSpiAdaptor::sendFocusChanged()
// sends state-changed:focused 0 to the last focus and 1 to the new one, the same in
// 6.4.2 and 6.8.2. A screen reader keeps an object's states as it last learnt them
// (libatspi caches them, changed only by those signals): once it has asked the field while
// the list had the focus, the field stays `focused` for it. Orca 48 then takes a caret
// moved in that field, as when Reset Tap clears the list, for the user's place, and drops
// the change of the focused button's caption.
//
// Where Qt's bridge passes a state change's focused change on, that event is told through
// it; where it does not, the signal is sent itself (qt_policy::SendProxiedFocusLoss).
class ProxiedFocus : public QObject {
    Q_OBJECT

public:
    using Forward = void (*)(QAccessibleEvent* event);

    ProxiedFocus(Forward forward, QObject* parent);

private:
    void left(QWidget* old);

    Forward forward_;
};

} // namespace toolkit
