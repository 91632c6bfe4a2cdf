#include "toolkit/private/open_warnings.h"

#include "toolkit/dispatch.h"
#include "toolkit/private/platform.h"
#include "toolkit/private/warning_geometry.h"
#include "toolkit/private/warning_widget.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <algorithm>
#include <utility>

namespace toolkit {

namespace {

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

bool isPress(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::TouchBegin;
}

// What the window system has told Qt, delivered: Qt's Wayland plugin posts a window's
// new state to the window before it tells the window system events it makes of it.
void deliverReceived() {
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents();
        QWindowSystemInterface::flushWindowSystemEvents();
    }
}

} // namespace

OpenWarnings* OpenWarnings::of(QWidget* window) {
    if (auto* warnings = window->findChild<OpenWarnings*>(QString(), Qt::FindDirectChildrenOnly))
        return warnings;
    return new OpenWarnings(window, platformWindowSystem());
}

OpenWarnings::OpenWarnings(QWidget* window, std::unique_ptr<WindowSystem> windowSystem)
    : QObject(window)
    , window_(window)
    , windowSystem_(std::move(windowSystem)) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] {
        pending_.reset();
        handle(Event::WaitOver);
    });
    // Input reaches a widget through the application first, wherever it comes from:
    // the window, its drop-down lists, or an input method.
    qApp->installEventFilter(this);
}

OpenWarnings::~OpenWarnings() = default;

void OpenWarnings::open(WarningWidget* box, std::function<void()> onDismissed) {
    connect(box, &WarningWidget::shown, this, &OpenWarnings::boxShown, Qt::UniqueConnection);
    connect(box, &WarningWidget::moved, this, &OpenWarnings::boxMoved, Qt::UniqueConnection);
    QObject::connect(
        box, &WarningWidget::answered, this, [this, box] { handle(Event::Answered, box); },
        Qt::SingleShotConnection);
    QObject::connect(
        box, &QDialog::finished, box,
        [this, box, handler = std::move(onDismissed)] {
            handle(Event::Hidden, box);
            dispatch(handler);
        },
        Qt::SingleShotConnection);
    box->show();
    handle(Event::Opened, box);
}

bool OpenWarnings::isOpen(const QWidget* box) const {
    return std::find(open_.begin(), open_.end(), box) != open_.end();
}

// --- The transitions ---------------------------------------------------------------------

void OpenWarnings::handle(Event event, WarningWidget* box) {
    switch (event) {
    case Event::Opened:
        open_.emplace_back(box);
        // A modal box takes the focus as it opens; without modality that is asked for.
        box->activateWindow();
        // A box opening ends the wait for an older one to take the focus.
        if (state_ != State::ShowingAfresh) {
            stopWaiting();
            state_ = State::Open;
        }
        return;
    case Event::Answered:
        // Handing the focus over before the box hides keeps it from passing through the
        // window: a box that hides with the focus gives it back to the window for a
        // moment, and a screen reader, told of the next box while it still thinks the
        // window is in front, announces only its button.
        box->setOpening(0);
        std::erase(open_, box);
        if (QWidget* next = newestOpen())
            windowSystem_->activate(next);
        if (state_ == State::AwaitingFocus) {
            stopWaiting();
            state_ = State::Open;
        }
        return;
    case Event::Hidden: {
        box->setOpening(0);
        std::erase(open_, box);
        std::erase(toShowAfresh_, box);
        // The box that had the focus is gone: the focus goes to the newest box still
        // open, or back to the window. With another box open this repeats what was asked
        // as it was answered, and must: hiding the box that held the focus gives it back
        // to the window.
        QWidget* next = newestOpen();
        windowSystem_->activate(next ? next : window_);
        if (!next) {
            stopWaiting();
            toShowAfresh_.clear();
            awaitedMapping_ = nullptr;
            state_ = State::Closed;
        }
        return;
    }
    case Event::WindowForward:
        if (state_ == State::Open || state_ == State::AwaitingFocus)
            bringBack();
        return;
    case Event::WindowPressed:
        // Clicked again before the window system acted on the activation it granted for
        // the click before, which it may then refuse (GNOME's mutter does once the clicks
        // come faster than a busy machine answers them): asked again, for this click.
        if (state_ == State::AwaitingFocus && tokenWait_ == TokenWait::Running &&
            windowSystem_->activationOutdated())
            bringBack();
        // A click that raised the window over the boxes without taking them the focus, as
        // the X server tells it (sway through Xwayland may leave the X focus on the box):
        // the window never comes to the front in Qt's eyes, so the press says it did.
        else if (state_ == State::Open && newestOpen() && windowSystem_->buried(newestOpen()))
            bringBack();
        // A desktop that raises the clicked window (sway) puts it over the boxes shown
        // again so far, and the next one shown takes the focus from it: a click, not the
        // focus the window takes as a box hides.
        if (state_ == State::ShowingAfresh)
            forwardWhileAfresh_ = true;
        return;
    case Event::BoxFocused:
        roundsAfresh_ = 0;
        // Once the activation is handled: the box takes the focus before the next shows.
        if (state_ == State::ShowingAfresh && box && box == awaitedMapping_)
            wait(0);
        return;
    case Event::WaitOver:
        if (state_ == State::AwaitingFocus && tokenWait_ == TokenWait::Running)
            catchUp();
        else if (state_ == State::AwaitingFocus)
            confirmFocus();
        else if (state_ == State::ShowingAfresh)
            showNextAfresh();
        return;
    }
}

// The boxes go back in front of the window, the newest with the focus, in every way the
// window system lets a program ask for that: on X11 the focus and, through the window
// manager, the front; on Wayland an activation request, with a token for the click that
// brought the window forward. A compositor decides alone which window is in front and
// which has the focus, and may answer by marking the box urgent and nothing else (sway
// does, natively and through Xwayland).
void OpenWarnings::bringBack() {
    QWidget* newest = newestOpen();
    if (!newest)
        return;
    for (const QPointer<QWidget>& box : open_)
        box->raise();
    // Stacked under the window already, as the X server tells (sway through Xwayland): an
    // activation request would only mark the box urgent.
    if (windowSystem_->buried(newest)) {
        startShowingAfresh();
        return;
    }
    const WindowSystem::Activation answer = windowSystem_->activate(newest);
    if (answer == WindowSystem::Activation::Refused) {
        startShowingAfresh();
        return;
    }
    state_ = State::AwaitingFocus;
    retriesLeft_ = ActivationRetries;
    waitFor(answer);
}

// Where the newest box has not taken the focus, the boxes are shown afresh. Where Qt
// believes it has but the window system's focus is elsewhere, the request is made again:
// on X11 a window manager that focuses the clicked window itself can do so after the box
// took the focus, and Qt, which heard the box take it, is not always told that it went
// back.
void OpenWarnings::confirmFocus() {
    if (std::exchange(tokenWait_, TokenWait::None) == TokenWait::CaughtUp) {
        deliverReceived();
        // What was delivered may have moved the machine on: the window clicked again.
        if (state_ != State::AwaitingFocus || pending_)
            return;
    }
    QWidget* newest = newestOpen();
    if (!newest || !newest->isVisible()) {
        state_ = State::Open;
        return;
    }
    // A box under the window is shown afresh whatever Qt believes of the focus: sway marks
    // it urgent rather than raise it, and through Xwayland Qt may be told it has the focus.
    if (!newest->isActiveWindow() || windowSystem_->buried(newest)) {
        startShowingAfresh();
        return;
    }
    if (retriesLeft_ == 0 || windowSystem_->holdsFocus(newest)) {
        state_ = State::Open;
        return;
    }
    --retriesLeft_;
    waitFor(windowSystem_->activate(newest));
}

// A window system that granted the activation acts on it in its own time, which on a busy
// machine can outrun the wait: the wait ends only once it has answered all that was asked
// before, and the focus is judged a turn of the event loop later, with all it told Qt by
// then delivered.
void OpenWarnings::catchUp() {
    tokenWait_ = TokenWait::CaughtUp;
    windowSystem_->catchUp();
    wait(0);
}

void OpenWarnings::startShowingAfresh() {
    state_ = State::ShowingAfresh;
    forwardWhileAfresh_ = false;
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
        state_ = State::Open;
        awaitedMapping_ = nullptr;
        const bool forwardMeanwhile = std::exchange(forwardWhileAfresh_, false);
        if ((window_->isActiveWindow() || forwardMeanwhile) && roundsAfresh_ < MaxRoundsAfresh) {
            ++roundsAfresh_;
            if (window_->isActiveWindow())
                bringBack();
            else
                startShowingAfresh();
        }
        return;
    }
    QWidget* box = toShowAfresh_.front().data();
    toShowAfresh_.erase(toShowAfresh_.begin());
    awaitedMapping_ = box;
    windowSystem_->showAfresh(box);
    if (box->isActiveWindow()) {
        showNextAfresh();
        return;
    }
    wait(MappingWait);
}

// A window system that acts on what it granted as it handles the request has given its
// whole answer by the time the request returns: the focus is judged a turn of the event
// loop later, with all it told Qt delivered, and the boxes shown afresh at once if the box
// has not taken the focus (sway, which only marks it urgent).
void OpenWarnings::waitFor(WindowSystem::Activation answer) {
    const bool granted = answer == WindowSystem::Activation::Granted;
    if (granted && windowSystem_->actsOnActivationAtOnce()) {
        tokenWait_ = TokenWait::CaughtUp;
        wait(0);
        return;
    }
    tokenWait_ = granted ? TokenWait::Running : TokenWait::None;
    wait(granted ? TokenActivationWait : ActivationWait);
}

// --- The one timer -----------------------------------------------------------------------

void OpenWarnings::wait(int ms) {
    pending_ = ms;
    emit waitStarted(ms);
    if (!timeByHand_)
        timer_.start(ms);
}

void OpenWarnings::stopWaiting() {
    tokenWait_ = TokenWait::None;
    pending_.reset();
    timer_.stop();
}

void OpenWarnings::runOutWait() {
    if (!pending_)
        return;
    pending_.reset();
    timer_.stop();
    handle(Event::WaitOver);
}

// --- Placement ---------------------------------------------------------------------------

// A box shown afresh, to bring it back in front, keeps its place in the order the boxes
// opened in; only one answered and opened again comes after the others.
void OpenWarnings::boxShown() {
    auto* box = qobject_cast<WarningWidget*>(sender());
    if (box->opening() == 0)
        box->setOpening(++openings_);
    place(box);
}

// The box moved: placed again, or as the desktop answers for a place it was asked to put
// it, or elsewhere, where the desktop or the user put it. It is placed again if it stands
// where it was asked, and so are the boxes opened after it, placed clear of it.
void OpenWarnings::boxMoved(bool byTheDesktop) {
    auto* box = qobject_cast<WarningWidget*>(sender());
    if (box->opening() == 0)
        return;
    if (byTheDesktop)
        placeAgainIfUntouched(box);
    placeNewerAgain(box);
}

void OpenWarnings::place(WarningWidget* box) {
    if (box->over())
        box->moveClientTo(placement(box));
}

void OpenWarnings::placeAgainIfUntouched(WarningWidget* box) {
    const Framing framing = windowSystem_->framingOf(box);
    if (box->standsWhereAsked(framing.client.topLeft(), decorationsOf(framing)))
        place(box);
}

void OpenWarnings::placeNewerAgain(const WarningWidget* box) {
    for (WarningWidget* other : boxes()) {
        if (other->isVisible() && other->opening() > box->opening())
            placeAgainIfUntouched(other);
    }
}

// What a box knows of the window changes as the desktop answers: the window moves where
// the desktop placed it, and a window first exposed has been framed, its decorations
// known.
void OpenWarnings::placeAllAgain() {
    for (WarningWidget* box : boxes()) {
        if (box->isVisible() && box->opening() != 0)
            placeAgainIfUntouched(box);
    }
}

// Where the box's client area goes: its frame centred over the control, clear of the
// window's other open boxes and on the screen, all where the window system has them.
QPoint OpenWarnings::placement(const WarningWidget* box) const {
    const QWidget* over = box->over();
    const Framing windowFraming = windowSystem_->framingOf(window_);
    const QRect& window = windowFraming.client;
    const QMargins decorations = decorationsOf(windowFraming);
    QRect frame(QPoint(), box->size().grownBy(decorations));
    frame.moveCenter(window.topLeft() + over->mapTo(window_, over->rect().center()));
    const QRect screen = over->screen()->availableGeometry();
    const QList<QRect> older = olderOpenFrames(box, decorations);
    frame = onScreen(clearOf(onScreen(frame, screen), older, screen), screen);
    return frame.marginsRemoved(decorations).topLeft();
}

// The window's boxes opened before this one and still open, as the desktop frames them.
QList<QRect> OpenWarnings::olderOpenFrames(const WarningWidget* box,
                                           const QMargins& decorations) const {
    QList<QRect> frames;
    for (const WarningWidget* other : boxes()) {
        if (other->isVisible() && other->opening() != 0 && other->opening() < box->opening()) {
            frames.append(frameOf(windowSystem_->framingOf(other), decorations));
        }
    }
    return frames;
}

// --- The gate and what the machine hears from the window ---------------------------------

bool OpenWarnings::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && watched->isWidgetType() &&
        isInsideOpenBox(static_cast<QWidget*>(watched)))
        handle(Event::BoxFocused, qobject_cast<WarningWidget*>(watched));
    if ((watched == window_ && type == QEvent::Move) ||
        (watched == window_->windowHandle() && type == QEvent::Expose))
        placeAllAgain();
    if (open_.empty())
        return false;
    if (watched == window_ && type == QEvent::WindowActivate) {
        handle(Event::WindowForward);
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
    if (blocked && watched->isWindowType() && isPress(type))
        handle(Event::WindowPressed);
    return blocked;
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

QWidget* OpenWarnings::newestOpen() {
    std::erase_if(open_, [](const QPointer<QWidget>& box) { return box.isNull(); });
    return open_.empty() ? nullptr : open_.back().data();
}

// Every box of the window, open or not: a box that has been answered stays the window's
// child, ready to open again.
QList<WarningWidget*> OpenWarnings::boxes() const {
    return window_->findChildren<WarningWidget*>(Qt::FindDirectChildrenOnly);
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

} // namespace toolkit
