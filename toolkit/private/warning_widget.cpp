#include "toolkit/private/warning_widget.h"

#include "toolkit/private/held_hide.h"
#include "toolkit/private/qt_policy.h"
#include "toolkit/private/warning_geometry.h"

#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

#include <algorithm>

namespace toolkit {

WarningWidget::WarningWidget(QWidget* window, QWidget* over)
    : QMessageBox(window)
    , over_(over)
    , heldHide_(new HeldHide(this, [this](bool visible) { QMessageBox::setVisible(visible); })) {
    // Qt 6.4 hides a box whose button is clicked without calling done()
    // (qt_policy::AnswerOnButtonClicked).
    if constexpr (qt_policy::AnswerOnButtonClicked)
        connect(this, &QMessageBox::buttonClicked, this, &WarningWidget::answered);
    // Answered, the box closes itself.
    connect(this, &WarningWidget::answered, heldHide_, &HeldHide::closeFollows);
}

void WarningWidget::done(int result) {
    emit answered();
    QMessageBox::done(result);
}

void WarningWidget::setVisible(bool visible) {
    if (!heldHide_->holds(visible))
        QMessageBox::setVisible(visible);
}

// The box sizes itself to its text as it is shown; it is widened for its title and told
// of after that, before the desktop sees it. Qt has already asked for a place of its own,
// centred over the window; the desktop may still answer for that one after the box's own
// place, so it counts as asked. One the desktop shows again, restored, keeps its size.
void WarningWidget::showEvent(QShowEvent* event) {
    if (event->spontaneous()) {
        if constexpr (qt_policy::KeepShownWarningSize)
            QDialog::showEvent(event);
        else
            QMessageBox::showEvent(event);
        return;
    }
    QMessageBox::showEvent(event);
    fitTitle();
    asked_.assign({geometry().topLeft()});
    windowHandle()->installEventFilter(this);
    emit shown();
}

// A shown box keeps the size it was shown at (qt_policy::KeepShownWarningSize): QMessageBox
// would size it afresh for its text on every layout request, and on X11 each resize moves the
// box to where Qt believes it stands. Its layout still lays out its parts.
bool WarningWidget::event(QEvent* event) {
    if constexpr (qt_policy::KeepShownWarningSize) {
        if (event->type() == QEvent::LayoutRequest && isVisible())
            return QDialog::event(event);
    }
    return QMessageBox::event(event);
}

void WarningWidget::moveEvent(QMoveEvent* event) {
    QMessageBox::moveEvent(event);
    if (isVisible())
        emit moved(event->spontaneous());
}

// A window first exposed has been framed, its decorations known.
bool WarningWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose && isVisible())
        emit moved(true);
    return QMessageBox::eventFilter(watched, event);
}

// move() places the frame, as far as the box knows it: once it has been shown under a
// window manager it knows its decorations; the first time it knows none, and its client
// area goes where it is moved.
void WarningWidget::moveClientTo(const QPoint& target) {
    if (target == geometry().topLeft())
        return;
    asked_.push_back(target);
    move(target - (geometry().topLeft() - frameGeometry().topLeft()));
}

// An answer may come late, for an earlier place than the last one asked for, so any of
// the places asked counts. A box placed before its decorations were known may have been
// asked to stand with its frame off the edge of the screen; a window manager that keeps
// frames on the screen as it maps a window (openbox does) puts it where that frame, moved
// onto the screen, holds it, and that counts as the place asked too.
bool WarningWidget::standsWhereAsked(const QPoint& client, const QMargins& decorations) const {
    const QScreen* on = screen();
    return std::any_of(asked_.begin(), asked_.end(), [&](const QPoint& asked) {
        if (asked == client)
            return true;
        const QRect frame = QRect(asked, size()).marginsAdded(decorations);
        return on &&
               onScreen(frame, on->availableGeometry()).marginsRemoved(decorations).topLeft() ==
                   client;
    });
}

// QMessageBox sizes itself for its text, and for its title only as a title bar in the
// program's own font would draw it; a desktop's title bar, or Qt's own on Wayland, cut
// the title short in a box that narrow. The box is widened, never narrowed, within the
// screen; its text and button stay where its layout puts them.
void WarningWidget::fitTitle() {
    const int screenWidth = screen() ? screen()->availableGeometry().width() : width();
    const int wanted = std::min(widthForTitle(windowTitle(), font()), screenWidth);
    if (width() < wanted)
        setFixedWidth(wanted);
}

} // namespace toolkit
