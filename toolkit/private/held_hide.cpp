#include "toolkit/private/held_hide.h"

#include "toolkit/private/platform.h"
#include "toolkit/private/qt_policy.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <utility>

namespace toolkit {

HeldHide::HeldHide(QWidget* widget, std::function<void(bool)> setVisible)
    : QObject(widget)
    , widget_(widget)
    , setVisible_(std::move(setVisible)) {
    frameWait_.setSingleShot(true);
    frameWait_.setInterval(FrameWait);
    connect(&frameWait_, &QTimer::timeout, this, &HeldHide::release);
    if (applies())
        widget_->installEventFilter(this);
}

bool HeldHide::applies() const {
    return qt_policy::HideAfterFrame && runsOnWayland();
}

// The compositor's answer to a frame is the window's next update request: Qt delivers it
// as it handles the frame callback, or at once where none is outstanding (QWaylandWindow::
// requestUpdate()), and no new one is asked for before the window next draws.
bool HeldHide::holds(bool visible) {
    if (holding_) {
        showAfter_ = visible;
        return true;
    }
    if (visible || !applies() || !widget_->isVisible() || !widget_->windowHandle())
        return false;
    holding_ = true;
    showAfter_ = false;
    // The box may have drawn just now, after the compositor answered its last frame but
    // before Qt delivered that answer (QWaylandWindow::doHandleFrameCallback() delivers
    // the update request without asking whether a new frame is outstanding): the first
    // update request may be that answer's, so the hold asks once more whatever it hears.
    drewSinceAsked_ = true;
    widget_->windowHandle()->requestUpdate();
    frameWait_.start();
    return true;
}

void HeldHide::closeFollows() {
    closeFollows_ = applies();
}

// The window is watched from its first showing, which makes it. The answer's close (in Qt
// 6.4 QDialogPrivate::close() closes the window, and QWindow::event() destroys it) is a hide
// instead; a widget's close event, which it would send, is one QDialog eats as it closes. An
// update request that ends a hold is not passed on: the window would draw afresh just
// before it hides, and ask for a frame again. The widget draws apart from the window's
// update requests, on its own (a widget's update request, or an exposure), and each drawing
// asks the compositor for a frame: the update request that follows one drawn during the
// hold may come from the answer to an earlier frame, so the hold waits on for the next.
bool HeldHide::eventFilter(QObject* watched, QEvent* event) {
    QWindow* window = widget_->windowHandle();
    if (watched == widget_) {
        if (event->type() == QEvent::Show && window) {
            closeFollows_ = false;
            window->installEventFilter(this);
        }
        if (event->type() == QEvent::UpdateRequest && holding_)
            drewSinceAsked_ = true;
    } else if (window && watched == window) {
        if (event->type() == QEvent::Expose && holding_)
            drewSinceAsked_ = true;
        if (event->type() == QEvent::Close && closeFollows_) {
            closeFollows_ = false;
            if (widget_->isVisible())
                widget_->hide();
            return true;
        }
        if (event->type() == QEvent::UpdateRequest && holding_) {
            if (std::exchange(drewSinceAsked_, false))
                window->requestUpdate();
            else
                release();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void HeldHide::release() {
    if (!holding_)
        return;
    holding_ = false;
    frameWait_.stop();
    setVisible_(false);
    if (showAfter_) {
        showAfter_ = false;
        setVisible_(true);
    }
}

} // namespace toolkit
