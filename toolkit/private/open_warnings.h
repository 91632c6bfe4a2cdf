#pragma once

#include "toolkit/private/window_system.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QEvent;
class QWindow;

namespace toolkit {

class WarningWidget;

// The open warnings of one window, and the whole of their life while open, as one state
// machine: its states below, its transitions in handle(), its one timer. The boxes are
// passive (warning_widget.h): they tell of being shown, moved and answered, and go where
// they are told. What is asked of the desktop goes through a WindowSystem
// (window_system.h), chosen for the platform.
//
// A warning's life, as the code has it:
// - Opening (open()): the box is shown, a child of the window, and numbered in the order
//   the window's boxes open in; it is asked for the focus as Qt asks, as a modal box would
//   take it. The machine is Open.
// - Placement: as the box is shown, before the desktop sees it, its frame is centred over
//   the control it is about, clear of the window's boxes opened before it, on the screen.
//   Each time the window or a box moves, or is framed, a box that still stands where it
//   was put is placed again, and the boxes opened after it too; one the user or the
//   desktop moved stays. A box shown afresh keeps its number, and so its place in line.
// - The input gate: while any box is open, the window takes no input, as under a modal
//   box, but without the boxes blocking one another: Qt's window modality lets the newest
//   box block every older box of the same window, and hands the keyboard focus to the
//   window it blocks, so that no box can be answered from the keyboard. Here clicks and
//   keys for the window and its drop-down lists go nowhere, and every open box stays
//   within reach of mouse and keyboard and can be answered in any order. Closing the
//   window still closes it: the program ends, as it does whenever the window is closed,
//   and a session that logs out is never refused.
// - The focus hand-over: the window coming to the front (a click on it, under most
//   desktops) raises the boxes and asks the window system to activate the newest
//   (AwaitingFocus). Where the newest has not taken the focus when the wait is over,
//   or the window system stacks the window over it, the boxes are shown afresh; where Qt
//   believes it has but the window system's focus is elsewhere, it is asked again. A
//   press on the window meanwhile that makes the window system refuse what it granted (a
//   token for an older press) has it asked again; so does a press on a window stacked
//   over the boxes that never came to the front in Qt's eyes.
// - Answering: as a box is answered, while it is still shown, the focus is asked for the
//   newest other open box; once it has hidden, again, or for the window if none is left,
//   and the box's handler runs through the dispatch point.
// - Showing afresh (ShowingAfresh): a window mapped anew comes to the front and takes the
//   focus where an activation request is not enough, so the boxes are hidden and shown
//   again, oldest first, each once the desktop has mapped the one before, which it tells
//   by giving that one the focus: a desktop that places a new window clear of the others
//   (GNOME does) would otherwise place each where the others were not yet, the newest
//   exactly over the others. (Exposure is too early: a Wayland window is exposed when the
//   compositor first configures it, before it is mapped and placed.) Where the window has
//   the focus once all are shown (a click on it meanwhile, which a desktop that keeps new
//   windows from taking the focus from the window last clicked leaves there), the boxes
//   are brought back again, a few rounds in a row at most.
class OpenWarnings : public QObject {
    Q_OBJECT

public:
    enum class State {
        // No box of the window is open: the window takes input.
        Closed,
        // Boxes are open, the newest was given the focus, nothing is awaited.
        Open,
        // The window came to the front; the newest box was asked for the focus, and the
        // machine waits to see it taken.
        AwaitingFocus,
        // The boxes were hidden and are shown again one by one.
        ShowingAfresh,
    };

    // AwaitingFocus: how long a window system has to answer a request to activate a box
    // before the boxes are shown afresh: long enough for a round trip on a busy machine,
    // short enough that the user is not left looking at a window that takes no input.
    static constexpr int ActivationWait = 300; // ms
    // AwaitingFocus, where the window system granted the request (a token for it): KWin
    // moves the focus only some 300 ms after granting on a busy machine, later still on a
    // busier one. A compositor that acts on the request as it handles it (sway, which
    // grants and then only marks the box urgent) is not waited for
    // (WindowSystem::actsOnActivationAtOnce()).
    static constexpr int TokenActivationWait = 1500; // ms
    // AwaitingFocus: how often the request is made again where the window system's focus
    // is not where Qt believes it is.
    static constexpr int ActivationRetries = 5;
    // ShowingAfresh: how long a desktop that does not focus a box as it maps it holds back
    // the next.
    static constexpr int MappingWait = ActivationWait; // ms
    // ShowingAfresh: how many times in a row the boxes are shown again where the desktop
    // gives none of them the focus.
    static constexpr int MaxRoundsAfresh = 3;

    // What the machine hears.
    enum class Event {
        Opened,        // a box was opened (open())
        Answered,      // a box was answered and is about to hide
        Hidden,        // a box answered has hidden
        WindowForward, // the window came to the front over its boxes, or took the focus
        WindowPressed, // a press on the window, which its boxes keep from it
        BoxFocused,    // a box took the focus
        WaitOver,      // the timer ran out
    };

    // The open warnings of a window, made on first use and owned by the window, over the
    // platform's window system.
    static OpenWarnings* of(QWidget* window);
    // The open warnings of a window over that window system; the window owns them.
    OpenWarnings(QWidget* window, std::unique_ptr<WindowSystem> windowSystem);
    ~OpenWarnings() override;

    // Shows the box, a child of the window, and gives it the focus; once it is answered
    // and hidden, the handler runs through the dispatch point.
    void open(WarningWidget* box, std::function<void()> onDismissed);

    State state() const { return state_; }
    // Whether the box is open: shown, or hidden for a moment to be shown afresh.
    bool isOpen(const QWidget* box) const;

    // The offscreen tests play the desktop's time: once this is called the timer no longer
    // runs by itself, the wait it would run is told (waitStarted()) and read
    // (pendingWait()), and runOutWait() ends it.
    void playTimeByHand() { timeByHand_ = true; }
    std::optional<int> pendingWait() const { return pending_; }
    void runOutWait();

signals:
    void waitStarted(int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The transitions, all of them.
    void handle(Event event, WarningWidget* box = nullptr);
    void bringBack();
    void confirmFocus();
    void catchUp();
    void startShowingAfresh();
    void showNextAfresh();
    void waitFor(WindowSystem::Activation answer);
    void wait(int ms);
    void stopWaiting();

    // Placement.
    void boxShown();
    void boxMoved(bool byTheDesktop);
    void place(WarningWidget* box);
    void placeAgainIfUntouched(WarningWidget* box);
    void placeNewerAgain(const WarningWidget* box);
    void placeAllAgain();
    QPoint placement(const WarningWidget* box) const;
    QList<QRect> olderOpenFrames(const WarningWidget* box, const QMargins& decorations) const;

    // The gate.
    bool blocksWindowEvent(const QWindow* receiver, const QEvent* event) const;
    bool blocksWidgetEvent(const QWidget* receiver, const QEvent* event) const;

    QWidget* newestOpen();
    QList<WarningWidget*> boxes() const;
    bool isInsideOpenBox(const QWidget* widget) const;
    bool isOpenBox(const QWindow* window) const;

    QWidget* window_;
    std::unique_ptr<WindowSystem> windowSystem_;
    State state_ = State::Closed;
    QTimer timer_;
    std::optional<int> pending_; // the wait the timer runs
    bool timeByHand_ = false;
    quint64 openings_ = 0; // the numbers given out to boxes opening
    // The boxes as widgets: a box being destroyed is a WarningWidget no longer.
    std::vector<QPointer<QWidget>> open_; // oldest first
    int retriesLeft_ = 0;                 // AwaitingFocus
    // AwaitingFocus: a granted activation's wait, to be counted in the window system's time.
    enum class TokenWait { None, Running, CaughtUp } tokenWait_ = TokenWait::None;
    std::vector<QPointer<QWidget>> toShowAfresh_; // ShowingAfresh, oldest first
    QPointer<QWidget> awaitedMapping_;            // ShowingAfresh: the box shown last
    int roundsAfresh_ = 0;            // shown afresh in a row, none of them taking the focus
    bool forwardWhileAfresh_ = false; // ShowingAfresh: the window was clicked meanwhile
};

} // namespace toolkit
