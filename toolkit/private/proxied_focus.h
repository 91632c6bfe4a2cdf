#pragma once

#include <QObject>

class QAccessibleEvent;
class QWidget;

namespace toolkit {

// Tells a screen reader that a list's edit field lost the focus when its list did, and
// that it has it again when its list takes it back.
// The field has the list as its focus proxy, so its accessible state says `focused` while
// the list has the focus (QWidget::hasFocus() follows the proxy). Qt's bridge tells the
// bus of a focus change only for the focus widget itself: AtSpiAdaptor::sendFocusChanged()
// sends state-changed:focused 0 to the last focus and 1 to the new one, the same in
// 6.4.2 and 6.8.2. A screen reader keeps an object's states as it last learnt them
// (libatspi caches them, changed only by those signals): once it has asked the field while
// the list had the focus, the field stays `focused` for it. Orca 48 then takes a caret
// moved in that field, as when Reset Tap clears the list, for the user's place, and drops
// the change of the focused button's caption. Told it lost the focus, though, the field
// stays unfocused for the screen reader when the list takes the focus back: Orca 48 then
// drops the field's text change on Down ("from unfocused source"), and the entry chosen
// is never read. So the field is told it is focused again, after the list's own focus
// event, so that the screen reader has already moved to the list.
// focus for its own part of the list, not for a second control to present.
//
// Where Qt's bridge passes a state change's focused change on, that event is told through
// it; where it does not, the signal is sent itself (qt_policy::SendProxiedFocusChange).
class ProxiedFocus : public QObject {
    Q_OBJECT

public:
    using Forward = void (*)(QAccessibleEvent* event);

    ProxiedFocus(Forward forward, QObject* parent);

private:
    void left(QWidget* old);
    void entered(QWidget* widget);
    void tell(QWidget* proxied, bool focused);

    Forward forward_;
};

} // namespace toolkit
