#include "toolkit/private/open_warnings.h"

#include "toolkit/dispatch.h"
#include "toolkit/private/input_focus.h"
#include "toolkit/private/warning_geometry.h"
#include "toolkit/private/warning_widget.h"
#include "toolkit/private/wayland_activation.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace toolkit {

namespace {

// How long a compositor has to answer a request to activate a box before the box is
// shown afresh: long enough for a round trip on a busy machine, short enough that the
// user is not left looking at a window that takes no input.
constexpr int ActivationWait = 300; // ms
// How long a compositor that granted a token for the activation has to act on it: KWin
// moves the focus only some 300 ms after granting on a busy machine, later still on a
// busier one. A compositor that grants and then only marks the box urgent (sway) leaves
// the user that long before the boxes are shown afresh.
constexpr int TokenActivationWait = 1500; // ms
// How often the request is made again where the window system's focus is not where Qt
// believes it is.
constexpr int ActivationRetries = 5;
// How many times in a row the boxes are shown again where the desktop gives none of
// them the focus.
constexpr int MaxRoundsAfresh = 3;

// Input the window must not take while a box is open. Leaving events pass, so that a
// control under the pointer when a box opens does not stay highlighted.
bool isInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

OpenWarnings* OpenWarnings::of(QWidget* window) {
    if (auto* warnings = window->findChild<OpenWarnings*>(QString(), Qt::FindDirectChildrenOnly))
        return warnings;
    return new OpenWarnings(window);
}

OpenWarnings::OpenWarnings(QWidget* window)
    : QObject(window)
    , window_(window) {
    // Input reaches a widget through the application first, wherever it comes from:
    // the window, its drop-down lists, or an input method.
    qApp->installEventFilter(this);
#if TOOLKIT_OWN_ACTIVATION_TOKEN
    // On Wayland it must follow the pointer before the click on the window that buries
    // the boxes, to ask for their activation with that click's press.
    WaylandActivation::instance();
#endif
}

void OpenWarnings::open(QMessageBox* box, std::function<void()> onDismissed) {
    QObject::connect(
        box, &QDialog::finished, box,
        [this, box, handler = std::move(onDismissed)] {
            closed(box);
            dispatch(handler);
        },
        Qt::SingleShotConnection);
    box->show();
    opened(box);
}

void OpenWarnings::opened(QWidget* box) {
    open_.emplace_back(box);
    // A modal box takes the focus as it opens; without modality that is asked for.
    box->activateWindow();
}

// Handing the focus over before the box hides keeps it from passing through the window:
// a box that hides with the focus gives it back to the window for a moment, and a screen
// reader, told of the next box while it still thinks the window is in front, announces
// only its button.
void OpenWarnings::closing(QWidget* box) {
    std::erase(open_, box);
    if (QWidget* next = newestOpen())
        activate(next);
}

void OpenWarnings::closed(QWidget* box) {
    std::erase(open_, box);
    // The box that had the focus is gone: the focus goes to the newest box still open,
    // or back to the window. With another box open this repeats what closing() asked
    // for, and must: hiding the box that held the focus gives it back to the window.
    QWidget* next = newestOpen();
    activate(next ? next : window_);
}

// The order the boxes opened in, which places each clear of the boxes opened before it;
// a box shown afresh keeps its number (see WarningWidget::showEvent).
quint64 OpenWarnings::nextOpening() {
    return ++openings_;
}

QList<QRect> OpenWarnings::olderOpenFrames(const WarningWidget* box,
                                           const QMargins& decorations) const {
    QList<QRect> frames;
    for (const WarningWidget* other : boxes()) {
        if (other->isVisible() && other->opening() != 0 && other->opening() < box->opening())
            frames.append(frameOf(other, decorations));
    }
    return frames;
}

void OpenWarnings::placeNewerAgain(const WarningWidget* box) const {
    for (WarningWidget* other : boxes()) {
        if (other->isVisible() && other->opening() > box->opening())
            other->placeAgainIfUntouched();
    }
}

// Every box of the window, open or not: a box that has been answered stays the window's
// child, ready to open again.
QList<WarningWidget*> OpenWarnings::boxes() const {
    return window_->findChildren<WarningWidget*>(Qt::FindDirectChildrenOnly);
}

// The window came to the front over its open boxes, or took the focus from them, as a
// click on it does under most desktops. The boxes go back in front of it, the newest
// with the focus, in every way the window system lets a program ask for that.
void OpenWarnings::bringBackBoxes() {
    QWidget* newest = newestOpen();
    if (!newest || showingAfresh_)
        return;
    for (const QPointer<QWidget>& box : open_)
        box->raise();
    // On X11 the focus and, through the window manager, the front; on Wayland an
    // activation request, with a token for the click that brought the window forward
    // (wayland_activation.h). A compositor decides alone which window is in front and
    // which has the focus, and may answer by marking the box urgent and nothing else
    // (sway does, natively and through Xwayland).
    const int wait = activate(newest) ? TokenActivationWait : ActivationWait;
    QTimer::singleShot(wait, newest,
                       [this, newest] { confirmActivation(newest, ActivationRetries); });
}

// Whether the compositor answered the request to activate the newest box. Where it did
// not, the box is shown afresh. Where Qt believes it did but the window system's focus
// is elsewhere, the request is made again: on X11 a window manager that focuses the
// clicked window itself can do so after the box took the focus, and Qt, which heard
// the box take it, is not always told that it went back.
void OpenWarnings::confirmActivation(QWidget* newest, int attemptsLeft) {
    if (!newest->isVisible() || showingAfresh_ || newestOpen() != newest)
        return;
    if (!newest->isActiveWindow()) {
        showBoxesAfresh();
        return;
    }
    if (attemptsLeft == 0 || holdsInputFocus(newest))
        return;
    const int wait = activate(newest) ? TokenActivationWait : ActivationWait;
    QTimer::singleShot(wait, newest, [this, newest, attemptsLeft] {
        confirmActivation(newest, attemptsLeft - 1);
    });
}

// A window mapped anew comes to the front and takes the focus, as a box does when it
// first opens, where an activation request is not enough: so the boxes are shown again,
// oldest first, leaving the newest in front with the focus. Each is shown only once the
// desktop has mapped the one before, which it tells by giving that one the focus: a
// desktop that places a new window clear of the others (GNOME does) would otherwise
// place each where the others were not yet, all at one point, the newest exactly over
// the others. (Exposure is too early: a Wayland window is exposed when the compositor
// first configures it, before it is mapped and placed.)
void OpenWarnings::showBoxesAfresh() {
    showingAfresh_ = true;
    toShowAfresh_ = open_;
    for (const QPointer<QWidget>& box : toShowAfresh_) {
        if (box)
            box->hide();
    }
    showNextAfresh();
}

void OpenWarnings::showNextAfresh() {
    std::erase_if(toShowAfresh_, [](const QPointer<QWidget>& box) { return box.isNull(); });
    if (toShowAfresh_.empty()) {
        showingAfresh_ = false;
        awaitedMapping_ = nullptr;
        // A click on the window while the boxes were being shown again gave the window
        // the focus, and a desktop that keeps new windows from taking the focus from the
        // window last clicked (GNOME does) left it there: the boxes are brought back
        // once more, a few rounds at most where the desktop never lets them have it.
        if (window_->isActiveWindow() && roundsAfresh_ < MaxRoundsAfresh) {
            ++roundsAfresh_;
            bringBackBoxes();
        }
        return;
    }
    QWidget* box = toShowAfresh_.front().data();
    toShowAfresh_.erase(toShowAfresh_.begin());
    awaitedMapping_ = box;
    box->show();
    if (box->isActiveWindow()) {
        showNextAfresh();
        return;
    }
    // A desktop that does not focus the box as it maps it does not hold back the others
    // for long.
    QTimer::singleShot(ActivationWait, box, [this, box] {
        if (awaitedMapping_ == box)
            showNextAfresh();
    });
}

QWidget* OpenWarnings::newestOpen() {
    std::erase_if(open_, [](const QPointer<QWidget>& box) { return box.isNull(); });
    return open_.empty() ? nullptr : open_.back().data();
}

bool OpenWarnings::isInsideOpenBox(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget()) {
        if (std::find(open_.begin(), open_.end(), widget) != open_.end())
            return true;
    }
    return false;
}

bool OpenWarnings::isOpenBox(const QWindow* window) const {
    return std::any_of(open_.begin(), open_.end(), [window](const QPointer<QWidget>& box) {
        return box && box->windowHandle() == window;
    });
}

bool OpenWarnings::blocksWindowEvent(const QWindow* receiver, const QEvent* event) const {
    // The window and its drop-down lists, windows of their own that open over it; not
    // its open boxes, which open over it too.
    const QWindow* own = window_->windowHandle();
    bool ofTheWindow = false;
    for (const QWindow* w = receiver; w && !ofTheWindow; w = w->transientParent())
        ofTheWindow = w == own;
    return ofTheWindow && !isOpenBox(receiver) && isInput(event->type());
}

bool OpenWarnings::blocksWidgetEvent(const QWidget* receiver, const QEvent* event) const {
    bool ofTheWindow = false;
    for (const QWidget* w = receiver; w && !ofTheWindow; w = w->parentWidget())
        ofTheWindow = w == window_;
    return ofTheWindow && !isInsideOpenBox(receiver) && isInput(event->type());
}

bool OpenWarnings::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
        isInsideOpenBox(static_cast<QWidget*>(watched)))
        roundsAfresh_ = 0;
    if (awaitedMapping_ && watched == awaitedMapping_ && event->type() == QEvent::WindowActivate) {
        // Once the activation is handled: the box takes the focus before the next shows.
        QTimer::singleShot(0, this, [this, box = awaitedMapping_] {
            if (awaitedMapping_ == box)
                showNextAfresh();
        });
    }
    if (open_.empty())
        return false;
    if (watched == window_ && event->type() == QEvent::WindowActivate) {
        bringBackBoxes();
        return false;
    }
    // What the window system delivers reaches a window first, before a press could move
    // the focus; what is sent to a control directly, such as an input method's text,
    // reaches only the control.
    bool blocked = false;
    if (watched->isWindowType())
        blocked = blocksWindowEvent(static_cast<QWindow*>(watched), event);
    else if (watched->isWidgetType())
        blocked = blocksWidgetEvent(static_cast<QWidget*>(watched), event);
    if (blocked)
        event->ignore();
    return blocked;
}

} // namespace toolkit
