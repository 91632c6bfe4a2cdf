#include "toolkit/private/warning_widget.h"

#include "toolkit/private/open_warnings.h"
#include "toolkit/private/warning_geometry.h"

#include <QAbstractButton>
#include <QMoveEvent>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

namespace toolkit {

WarningWidget::WarningWidget(QWidget* window, QWidget* over)
    : QMessageBox(window)
    , over_(over) {
    window->installEventFilter(this);
    // Qt 6.4 hides a box whose button is clicked (by the mouse, Return or Escape) without
    // calling done(), which a close by the desktop still goes through; newer Qt calls it
    // after the signal. Either way the box is answered once, before it hides.
    connect(this, &QMessageBox::buttonClicked, this, &WarningWidget::answering);
}

void WarningWidget::done(int result) {
    answering();
    QMessageBox::done(result);
}

void WarningWidget::answering() {
    if (opening_ == 0)
        return;
    opening_ = 0;
    if (QWidget* window = parentWidget())
        OpenWarnings::of(window)->closing(this);
}

// The box sizes itself to its text as it is shown; it is widened for its title and
// placed after that, before the desktop sees it.
void WarningWidget::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (event->spontaneous())
        return;
    fitTitle();
    // A box shown afresh, to bring it back in front, keeps its place in the order the
    // boxes opened in; only one answered and opened again comes after the others.
    if (opening_ == 0)
        opening_ = warnings()->nextOpening();
    // Qt has already asked for a place of its own, centred over the window; the desktop
    // may still answer for that one after the box's own place, so it counts as asked.
    asked_.assign({geometry().topLeft()});
    windowHandle()->installEventFilter(this);
    if (QWindow* window = parentWidget()->windowHandle())
        window->installEventFilter(this);
    place();
}

// The box moved: placed again, or as the desktop answers for a place it was asked to put
// it, or elsewhere, where the desktop or the user put it. An answer may come late, for an
// earlier place than the last one asked for, so the box is placed again while it stands
// in any of the places asked.
void WarningWidget::moveEvent(QMoveEvent* event) {
    QMessageBox::moveEvent(event);
    if (!isVisible() || opening_ == 0)
        return;
    if (event->spontaneous())
        placeAgainIfUntouched();
    warnings()->placeNewerAgain(this);
}

// What the box knows of the window and of the boxes opened before it changes as the
// desktop answers: the window moves where the desktop placed it, and a window first
// exposed has been framed, its decorations known (Qt sends no event when only those
// arrive). Each time, the box is placed again, and so are the boxes opened after it.
bool WarningWidget::eventFilter(QObject* watched, QEvent* event) {
    const QWidget* window = parentWidget();
    const bool windowMoved = watched == window && event->type() == QEvent::Move;
    const bool framed = event->type() == QEvent::Expose &&
                        (watched == windowHandle() || watched == window->windowHandle());
    if ((windowMoved || framed) && isVisible() && opening_ != 0) {
        placeAgainIfUntouched();
        if (watched == windowHandle())
            warnings()->placeNewerAgain(this);
    }
    return QMessageBox::eventFilter(watched, event);
}

void WarningWidget::place() {
    if (!over_)
        return;
    // move() places the frame, as far as the box knows it: once it has been shown under
    // a window manager it knows its decorations; the first time it knows none, and its
    // client area goes where it is moved.
    const QPoint target = placement();
    if (target != geometry().topLeft()) {
        asked_.push_back(target);
        move(target - (geometry().topLeft() - frameGeometry().topLeft()));
    }
}

// A box that stands where it was asked to is the program's to place; one that stands
// elsewhere is left where the desktop or the user put it.
void WarningWidget::placeAgainIfUntouched() {
    if (std::find(asked_.begin(), asked_.end(), geometry().topLeft()) != asked_.end())
        place();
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

// Where the box's client area goes: its frame centred over the control, clear of the
// window's other open boxes and on the screen.
QPoint WarningWidget::placement() const {
    const QWidget* window = parentWidget();
    const QMargins decorations = decorationsOf(window);
    QRect frame(QPoint(), size().grownBy(decorations));
    frame.moveCenter(over_->mapToGlobal(over_->rect().center()));
    const QRect screen = over_->screen()->availableGeometry();
    const QList<QRect> older = warnings()->olderOpenFrames(this, decorations);
    frame = onScreen(clearOf(onScreen(frame, screen), older, screen), screen);
    return frame.marginsRemoved(decorations).topLeft();
}

// The window's other warnings, which the box is placed clear of, made on first use.
OpenWarnings* WarningWidget::warnings() const {
    return OpenWarnings::of(parentWidget());
}

} // namespace toolkit
