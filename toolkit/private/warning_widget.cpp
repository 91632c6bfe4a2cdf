#include "toolkit/private/warning_widget.h"

#include "toolkit/private/modal_gate.h"

#include <QScreen>
#include <QShowEvent>

namespace toolkit {

namespace {

// Room left between two boxes placed one below the other.
constexpr int Gap = 8;

// The decorations a desktop draws round a window of this program, read off its main
// window: none on a bare X server, a title bar and borders under a window manager.
QMargins decorationsOf(const QWidget* window) {
    const QRect inner = window->geometry();
    const QRect outer = window->frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

// Open boxes of the window, other than the one being placed, as the desktop frames them.
QList<QRect> otherOpenBoxes(const QWidget* window, const QWidget* self) {
    QList<QRect> frames;
    for (const QMessageBox* box : window->findChildren<QMessageBox*>(Qt::FindDirectChildrenOnly)) {
        if (box != self && box->isVisible())
            frames.append(box->frameGeometry());
    }
    return frames;
}

bool coversAny(const QRect& frame, const QList<QRect>& others) {
    for (const QRect& other : others) {
        if (frame.intersects(other))
            return true;
    }
    return false;
}

// Moves the frame down below each box it would cover; if that leaves the screen, up
// above them instead.
QRect clearOf(QRect frame, const QList<QRect>& others, const QRect& screen) {
    QRect down = frame;
    for (const QRect& other : others) {
        if (down.intersects(other))
            down.moveTop(other.bottom() + 1 + Gap);
    }
    if (down.bottom() <= screen.bottom() && !coversAny(down, others))
        return down;
    QRect up = frame;
    for (const QRect& other : others) {
        if (up.intersects(other))
            up.moveBottom(other.top() - 1 - Gap);
    }
    return coversAny(up, others) ? down : up;
}

// Keeps the whole frame on the screen, its top-left corner first.
QRect onScreen(QRect frame, const QRect& screen) {
    frame.moveRight(std::min(frame.right(), screen.right()));
    frame.moveBottom(std::min(frame.bottom(), screen.bottom()));
    frame.moveLeft(std::max(frame.left(), screen.left()));
    frame.moveTop(std::max(frame.top(), screen.top()));
    return frame;
}

} // namespace

WarningWidget::WarningWidget(QWidget* window, QWidget* over)
    : QMessageBox(window)
    , over_(over) {}

void WarningWidget::done(int result) {
    if (QWidget* window = parentWidget())
        ModalGate::of(window)->closing(this);
    QMessageBox::done(result);
}

// The box sizes itself to its text as it is shown; it is placed after that, before the
// desktop sees it.
void WarningWidget::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (event->spontaneous() || !over_)
        return;
    // move() places the frame, as far as the box knows it: once it has been shown under
    // a window manager it knows its decorations; the first time it knows none, and its
    // client area goes where it is moved.
    const QPoint knownDecorations = geometry().topLeft() - frameGeometry().topLeft();
    move(placement() - knownDecorations);
}

// Where the box's client area goes: its frame centred over the control, clear of the
// window's other open boxes and on the screen.
QPoint WarningWidget::placement() const {
    const QWidget* window = parentWidget();
    const QMargins decorations = decorationsOf(window);
    QRect frame(QPoint(), size().grownBy(decorations));
    frame.moveCenter(over_->mapToGlobal(over_->rect().center()));
    const QRect screen = over_->screen()->availableGeometry();
    frame =
        onScreen(clearOf(onScreen(frame, screen), otherOpenBoxes(window, this), screen), screen);
    return frame.marginsRemoved(decorations).topLeft();
}

} // namespace toolkit
