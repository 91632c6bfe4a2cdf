#pragma once

#include <QObject>
#include <QtGlobal>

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
// Qt 6.8.2's AtSpiAdaptor::notify() passes a QAccessibleStateChangeEvent's focused change
// on as state-changed:focused; Qt 6.4.2's passes on only checked, active and disabled, so
// there the signal is sent itself (AtSpiSignal). The releases between were not read: they
// keep the mend. test_accessibility_bus sends Qt's own event past the relay and fails when
// what the bridge passes on does not agree with Needed, on either side.
class ProxiedFocus : public QObject {
    Q_OBJECT

public:
    static constexpr bool Needed = QT_VERSION < QT_VERSION_CHECK(6, 8, 0);

    using Forward = void (*)(QAccessibleEvent* event);

    ProxiedFocus(Forward forward, QObject* parent);

private:
    void left(QWidget* old);

    Forward forward_;
};

} // namespace toolkit
