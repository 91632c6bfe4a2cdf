// The life of a window's open warnings, driven through each desktop's behaviour by a
// window system of the test's own, which plays the desktop and its time: which requests
// for the focus it grants and when it acts on them, what it does as a box maps or hides,
// where it says a box's frame is. The desktop tests show the same behaviours end to end
// on the real desktops; here each runs in milliseconds, on Qt's offscreen platform.
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/private/activation_tokens.h"
#include "toolkit/private/open_warnings.h"
#include "toolkit/private/qt_policy.h"
#include "toolkit/private/warning_widget.h"
#include "toolkit/private/wayland_window_system.h"
#include "toolkit/private/window_system.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <map>
#include <memory>
#include <set>

using toolkit::ActivationTokens;
using toolkit::Framing;
using toolkit::OpenWarnings;
using toolkit::WarningWidget;
using toolkit::WaylandWindowSystem;
using toolkit::WindowSystem;
using Activation = WindowSystem::Activation;

namespace {

// What a desktop does with a request to activate a box made while the window it last
// focused is the program's main window, as after a click on it. A request made from a
// box that has the focus, as when one is answered, every desktop grants at once.
struct Behaviour {
    Activation answer = Activation::Asked;
    // When the box takes the focus after such a request; never where negative.
    int focusAfter = -1;
    // Its own focus is on the box only once it has been asked this many times (an X11
    // window manager that takes the focus back unseen by Qt).
    int unheardUntilAsked = 0;
    // As the box with the focus hides, the desktop focuses the newest other box itself.
    bool hidingFocusesOther = false;
    // It reports a box's frame as 1x1 at the box's corner.
    bool frameOneByOne = false;
    // Too busy to act on the request within any wait, it has focused the box by the time
    // it answers a round trip (catchUp()).
    bool focusOnCatchUp = false;
    // It acts on a granted request only while no press has come since it was asked, and
    // otherwise refuses it (a token for a press no longer the seat's last).
    bool lastPressOnly = false;
    // Framing a box late, it moves the boxes it showed before onto the one it shows now.
    bool framesOlderOntoNewer = false;
    // It acts on a granted request as it handles it: all it does is done once it has
    // answered (a compositor on wlroots).
    bool actsAtOnce = false;
    // A click on the window stacks the window over the boxes, until a box is shown afresh,
    // and says so (the X server's stacking).
    bool clickBuries = false;
    // A click on the window leaves the focus on the newest box: only the press reaches the
    // window.
    bool clickKeepsFocus = false;
};

// The desktop's time: what it will do when, against the open warnings' one wait.
class DesktopTime : public QObject {
public:
    explicit DesktopTime(OpenWarnings& warnings)
        : warnings_(warnings) {
        warnings.playTimeByHand();
        connect(&warnings, &OpenWarnings::waitStarted, this,
                [this](int ms) { waitEnds_ = now_ + ms; });
    }

    qint64 now() const { return now_; }
    void after(int ms, std::function<void()> action) {
        actions_.emplace(now_ + ms, std::move(action));
    }

    // Plays the desktop's time until nothing is left to happen.
    void run() {
        for (int step = 0; step < 1000; ++step) {
            settle();
            const bool waiting = warnings_.pendingWait().has_value();
            if (actions_.empty() && !waiting)
                return;
            if (!actions_.empty() && (!waiting || actions_.begin()->first <= waitEnds_)) {
                auto next = actions_.extract(actions_.begin());
                now_ = std::max(now_, next.key());
                next.mapped()();
            } else {
                now_ = std::max(now_, waitEnds_);
                warnings_.runOutWait();
            }
        }
        QFAIL("the desktop's time never settled");
    }

    // What Qt has been told is delivered.
    static void settle() {
        for (int i = 0; i < 4; ++i) {
            QWindowSystemInterface::flushWindowSystemEvents();
            QCoreApplication::sendPostedEvents();
        }
    }

private:
    OpenWarnings& warnings_;
    qint64 now_ = 0;
    qint64 waitEnds_ = 0;
    std::multimap<qint64, std::function<void()>> actions_;
};

// As a window system tells Qt which window has the focus: handleWindowActivated() in
// Qt 6.4.2's qwindowsysteminterface.h, handleFocusWindowChanged() in 6.8.2's.
void tellFocused(QWidget* window) {
#if !QUORVEL_QT_FOCUS_WINDOW_CHANGED
    QWindowSystemInterface::handleWindowActivated(window->windowHandle(),
                                                  Qt::ActiveWindowFocusReason);
#else
    QWindowSystemInterface::handleFocusWindowChanged(window->windowHandle(),
                                                     Qt::ActiveWindowFocusReason);
#endif
}

// A desktop of the test's own, in the window system's place.
class FakeDesktop : public QObject, public WindowSystem {
public:
    FakeDesktop(QWidget* window, Behaviour behaviour)
        : window_(window)
        , behaviour_(behaviour) {}

    void setTime(DesktopTime* time) { time_ = time; }
    void watch(QWidget* box) { box->installEventFilter(this); }
    // What the program asked and what it did, in order: "activate NAME", "hidden NAME",
    // "shown afresh NAME".
    const QStringList& log() const { return log_; }

    // A click on the window: the desktop focuses it, where it has not the focus already,
    // and then the press reaches it.
    void clickWindow() {
        ++presses_;
        if (behaviour_.clickBuries) {
            for (WarningWidget* box : window_->findChildren<WarningWidget*>()) {
                if (box->isVisible())
                    buried_.insert(box);
            }
        }
        if (!behaviour_.clickKeepsFocus)
            focus(window_);
        DesktopTime::settle();
        QWindow* handle = window_->windowHandle();
        QTest::mouseClick(handle, Qt::LeftButton, {}, QPoint(5, 5));
    }

    Activation activate(QWidget* box) override {
        log_.append(QStringLiteral("activate ") + box->objectName());
        ++asks_[box];
        lastAsked_ = box;
        const bool fromTheWindow = window_->isActiveWindow();
        if (!fromTheWindow) {
            time_->after(0, [this, box] { focus(box); });
            return behaviour_.answer == Activation::Refused ? Activation::Granted
                                                            : behaviour_.answer;
        }
        grantedFor_ = presses_;
        if (behaviour_.answer != Activation::Refused && behaviour_.focusAfter >= 0) {
            time_->after(behaviour_.focusAfter, [this, box, press = presses_] {
                if (!behaviour_.lastPressOnly || press == presses_)
                    focus(box);
            });
        }
        return behaviour_.answer;
    }

    bool actsOnActivationAtOnce() override { return behaviour_.actsAtOnce; }
    bool buried(const QWidget* box) const override { return buried_.count(box) > 0; }

    bool activationOutdated() override {
        return behaviour_.lastPressOnly && grantedFor_ != presses_;
    }

    bool holdsFocus(const QWidget* box) const override {
        const auto asked = asks_.find(box);
        return box->isActiveWindow() &&
               (asked == asks_.end() ? 0 : asked->second) >= behaviour_.unheardUntilAsked;
    }

    // A desktop that places a new window clear of the others places it clear only of
    // those it has mapped: each box is to be shown once the one before took the focus.
    void showAfresh(QWidget* box) override {
        if (shownAfresh_ && shownAfresh_->isVisible() && !shownAfresh_->isActiveWindow())
            log_.append(QStringLiteral("mapped before ") + shownAfresh_->objectName() +
                        QStringLiteral(" took the focus"));
        shownAfresh_ = box;
        buried_.erase(box);
        log_.append(QStringLiteral("shown afresh ") + box->objectName());
        // Qt's offscreen platform focuses a window as it maps it, as these desktops do.
        box->show();
    }

    void catchUp() override {
        if (behaviour_.focusOnCatchUp && lastAsked_)
            focus(lastAsked_);
    }

    Framing framingOf(const QWidget* window) const override {
        const QRect client = window->geometry();
        if (behaviour_.frameOneByOne && window != window_)
            return {client, QRect(client.topLeft(), QSize(1, 1))};
        return {client, window->frameGeometry()};
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && time_ && behaviour_.framesOlderOntoNewer)
            moveOlderOnto(static_cast<QWidget*>(watched));
        if (event->type() != QEvent::Hide || !time_)
            return false;
        auto* box = static_cast<QWidget*>(watched);
        log_.append(QStringLiteral("hidden ") + box->objectName());
        if (behaviour_.hidingFocusesOther && box->isActiveWindow())
            time_->after(0, [this] { focusNewestOtherBox(); });
        return false;
    }

private:
    void focus(QWidget* window) {
        if (window->isVisible())
            tellFocused(window);
    }
    // Once the box shown now stands where the program put it, the boxes shown before it go
    // there too, as a window manager moves a window it frames late: a move the program hears
    // as the desktop's.
    void moveOlderOnto(QWidget* shown) {
        QList<QPointer<QWidget>> older;
        for (WarningWidget* other : window_->findChildren<WarningWidget*>()) {
            if (other != shown && other->isVisible())
                older.append(other);
        }
        time_->after(0, [shown = QPointer<QWidget>(shown), older] {
            for (const QPointer<QWidget>& other : older) {
                if (shown && other && other->isVisible())
                    QWindowSystemInterface::handleGeometryChange(
                        other->windowHandle(), QRect(shown->geometry().topLeft(), other->size()));
            }
        });
    }
    void focusNewestOtherBox() {
        const QList<WarningWidget*> boxes = window_->findChildren<WarningWidget*>();
        for (auto box = boxes.rbegin(); box != boxes.rend(); ++box) {
            if ((*box)->isVisible()) {
                focus(*box);
                return;
            }
        }
        focus(window_);
    }

    QWidget* window_;
    Behaviour behaviour_;
    DesktopTime* time_ = nullptr;
    std::map<const QWidget*, int> asks_;
    std::set<const QWidget*> buried_; // under the window
    int presses_ = 0;                 // on the window
    int grantedFor_ = 0;              // the press the last request from the window was made after
    QPointer<QWidget> lastAsked_;
    QPointer<QWidget> shownAfresh_; // last
    QStringList log_;
};

enum class Answer { Return, OkClicked };

// A window with two controls side by side, a warning over each: opened one after the
// other, they would cover each other were the newer not placed clear of the older.
struct Scene {
    explicit Scene(Behaviour behaviour) {
        window.setObjectName(QStringLiteral("window"));
        window.resize(600, 400);
        for (int tap = 1; tap <= 2; ++tap) {
            auto* over = new QPushButton(QStringLiteral("over %1").arg(tap), &window);
            over->setGeometry(250 + 60 * (tap - 1), 180, 50, 30);
            auto* box = new WarningWidget(&window, over);
            box->setObjectName(tap == 1 ? QStringLiteral("older") : QStringLiteral("newer"));
            box->setWindowModality(Qt::NonModal);
            box->setText(QString::fromUtf8(panel_strings::WARNING_TEXT).arg(tap));
            box->setWindowTitle(QString::fromUtf8(panel_strings::WARNING_TITLE));
            box->setStandardButtons(QMessageBox::Ok);
            box->setEscapeButton(QMessageBox::Ok);
            (tap == 1 ? older : newer) = box;
        }
        auto made = std::make_unique<FakeDesktop>(&window, behaviour);
        desktop = made.get();
        warnings = new OpenWarnings(&window, std::move(made));
        time.emplace(*warnings);
        desktop->setTime(&*time);
        desktop->watch(older);
        desktop->watch(newer);
        window.show();
        window.activateWindow();
        DesktopTime::settle();
    }

    ~Scene() { desktop->setTime(nullptr); }

    void open(WarningWidget* box) {
        warnings->open(box, [this, box] { answered.append(box); });
    }

    bool apart() const { return !older->frameGeometry().intersects(newer->frameGeometry()); }
    QString where() const {
        return QStringLiteral("older %1,%2 newer %3,%4")
            .arg(older->x())
            .arg(older->y())
            .arg(newer->x())
            .arg(newer->y());
    }

    QWidget window;
    WarningWidget* older = nullptr;
    WarningWidget* newer = nullptr;
    FakeDesktop* desktop = nullptr;
    OpenWarnings* warnings = nullptr;
    std::optional<DesktopTime> time;
    QList<QWidget*> answered;
};

// The time the box last took the focus, by the desktop's time.
class FocusTime : public QObject {
public:
    FocusTime(QWidget* box, const DesktopTime& time)
        : time_(time) {
        box->installEventFilter(this);
    }
    qint64 last() const { return last_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::WindowActivate)
            last_ = time_.now();
        return false;
    }

private:
    const DesktopTime& time_;
    qint64 last_ = -1;
};

// A Wayland seat of the test's own, in place of the compositor's activation protocol: each
// press a serial, each token asked for the last press (GNOME's mutter acts on a token only
// while its press is the seat's last).
class FakeSeat : public ActivationTokens {
public:
    void press() { ++presses_; }
    // The press each token was asked for, in order.
    const QList<int>& tokens() const { return tokens_; }

    bool activate(QWidget*) override {
        tokens_.append(presses_);
        return true;
    }
    void catchUp() override {}
    bool pressedSinceToken() override { return !tokens_.isEmpty() && tokens_.last() != presses_; }
    bool actsAtOnce() const override { return false; }

private:
    int presses_ = 0;
    QList<int> tokens_;
};

} // namespace

Q_DECLARE_METATYPE(Behaviour)
Q_DECLARE_METATYPE(Answer)

class OpenWarningsTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is one desktop's behaviour after a click on the window over its two open
    // warnings, then the newest answered: whether the warnings are shown afresh to bring
    // them back, by when (on the desktop's time) the newest has the focus back, and how.
    void aClickOnTheWindowAndTheAnswers_data() {
        QTest::addColumn<Behaviour>("behaviour");
        QTest::addColumn<bool>("clickWhileShownAfresh");
        QTest::addColumn<int>("clickAgainAt"); // ms after the first; none where negative
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<bool>("shownAfresh");
        QTest::addColumn<int>("backWithin"); // ms
        constexpr int Wait = OpenWarnings::ActivationWait;
        constexpr int TokenWait = OpenWarnings::TokenActivationWait;
        const Behaviour press{
            .answer = Activation::Granted, .focusAfter = 20, .lastPressOnly = true};
        const Behaviour release{.answer = Activation::Asked, .focusAfter = -1};
        QTest::newRow("GNOME: the press's token granted")
            << press << false << -1 << Answer::Return << false << 20;
        QTest::newRow("GNOME on a busy machine: clicked again before it acts on the token")
            << Behaviour{.answer = Activation::Granted, .focusAfter = 100, .lastPressOnly = true}
            << false << 50 << Answer::Return << false << 150;
        QTest::newRow("GNOME: the release's refused")
            << release << false << -1 << Answer::Return << true << Wait;
        QTest::newRow("KWin: any granted, acted on late")
            << Behaviour{.answer = Activation::Granted, .focusAfter = 700} << false << -1
            << Answer::Return << false << 700;
        QTest::newRow("KWin on a busy machine: granted, acted on past the wait")
            << Behaviour{.answer = Activation::Granted, .focusOnCatchUp = true} << false << -1
            << Answer::Return << false << TokenWait;
        QTest::newRow("granted, only marked urgent, by a desktop that may act later")
            << Behaviour{.answer = Activation::Granted,
                         .focusAfter = -1,
                         .hidingFocusesOther = true}
            << false << -1 << Answer::Return << true << TokenWait;
        QTest::newRow("sway: granted, acted on at once, only marked urgent; the window in front")
            << Behaviour{.answer = Activation::Granted,
                         .hidingFocusesOther = true,
                         .actsAtOnce = true,
                         .clickBuries = true}
            << false << -1 << Answer::Return << true << 0;
        QTest::newRow("sway through Xwayland: the window stacked in front, the newest told focused")
            << Behaviour{.answer = Activation::Asked,
                         .focusAfter = 10,
                         .hidingFocusesOther = true,
                         .clickBuries = true}
            << false << -1 << Answer::Return << true << Wait;
        QTest::newRow("through Xwayland: the window stacked in front, the focus left on the newest")
            << Behaviour{.answer = Activation::Asked,
                         .focusAfter = 10,
                         .hidingFocusesOther = true,
                         .clickBuries = true,
                         .clickKeepsFocus = true}
            << false << -1 << Answer::Return << true << Wait;
        QTest::newRow("X11: the window manager refuses focus stealing")
            << Behaviour{.answer = Activation::Asked, .focusAfter = -1} << false << -1
            << Answer::Return << true << Wait;
        QTest::newRow("X11: the focus taken back unseen by Qt")
            << Behaviour{.answer = Activation::Asked, .focusAfter = 10, .unheardUntilAsked = 2}
            << false << -1 << Answer::Return << false << 10;
        QTest::newRow("a late-framing window manager moves the older box onto the newer")
            << Behaviour{.answer = Activation::Asked,
                         .focusAfter = 10,
                         .framesOlderOntoNewer = true}
            << false << -1 << Answer::Return << false << 10;
        QTest::newRow("a frame reported 1x1")
            << Behaviour{.answer = Activation::Asked, .focusAfter = 10, .frameOneByOne = true}
            << false << -1 << Answer::Return << false << 10;
        QTest::newRow("Qt 6.4: OK clicked hides the box without done()")
            << Behaviour{.answer = Activation::Asked, .focusAfter = 10} << false << -1
            << Answer::OkClicked << false << 10;
        QTest::newRow("a click on the window while the warnings are shown afresh")
            << release << true << -1 << Answer::Return << true << 2 * Wait;
        QTest::newRow("a click on the window within the activation wait")
            << Behaviour{.answer = Activation::Asked, .focusAfter = 200} << false << 250
            << Answer::Return << false << 450;
        QTest::newRow("no window to activate yet: refused outright")
            << Behaviour{.answer = Activation::Refused} << false << -1 << Answer::Return << true
            << 0;
    }

    void aClickOnTheWindowAndTheAnswers() {
        QFETCH(Behaviour, behaviour);
        QFETCH(bool, clickWhileShownAfresh);
        QFETCH(int, clickAgainAt);
        QFETCH(Answer, answer);
        QFETCH(bool, shownAfresh);
        QFETCH(int, backWithin);
        Scene scene(behaviour);
        FakeDesktop& desktop = *scene.desktop;
        DesktopTime& time = *scene.time;

        // Opening: each takes the focus as it opens, the newer clear of the older.
        scene.open(scene.older);
        scene.open(scene.newer);
        time.run();
        QCOMPARE(QApplication::activeWindow(), scene.newer);
        QVERIFY2(scene.apart(),
                 qPrintable("the warnings cover one another as they open: " + scene.where()));
        QCOMPARE(scene.warnings->state(), OpenWarnings::State::Open);

        // The click on the window, and what the desktop does then.
        FocusTime newerFocused(scene.newer, time);
        const qint64 clicked = time.now();
        if (clickWhileShownAfresh) {
            QObject::connect(
                scene.newer, &WarningWidget::shown, scene.newer,
                [&] { time.after(0, [&] { desktop.clickWindow(); }); }, Qt::SingleShotConnection);
        }
        if (clickAgainAt >= 0)
            time.after(clickAgainAt, [&] { desktop.clickWindow(); });
        desktop.clickWindow();
        time.run();
        QCOMPARE(QApplication::activeWindow(), scene.newer);
        QVERIFY2(desktop.holdsFocus(scene.newer), "the desktop's own focus is not on the newest");
        QVERIFY2(!desktop.buried(scene.older) && !desktop.buried(scene.newer),
                 "a warning is left under the window");
        QCOMPARE(scene.warnings->state(), OpenWarnings::State::Open);
        const QStringList afresh = desktop.log().filter(QStringLiteral("shown afresh"));
        QCOMPARE(!afresh.isEmpty(), shownAfresh);
        if (shownAfresh) {
            // Oldest first, so that the newest ends in front.
            QCOMPARE(afresh.first(), QStringLiteral("shown afresh older"));
            QCOMPARE(afresh.last(), QStringLiteral("shown afresh newer"));
        }
        const QStringList early = desktop.log().filter(QStringLiteral("mapped before"));
        QVERIFY2(early.isEmpty(), qPrintable(early.join(QStringLiteral(", "))));
        QVERIFY2(newerFocused.last() - clicked <= backWithin,
                 qPrintable(QStringLiteral("the newest had the focus back %1 ms after the "
                                           "click, not within %2")
                                .arg(newerFocused.last() - clicked)
                                .arg(backWithin)));
        QVERIFY2(scene.apart(),
                 qPrintable("the warnings cover one another after the click: " + scene.where()));

        // Answering: the focus is handed to the other box before the answered one hides,
        // and the other is not shown afresh.
        const qsizetype answeredFrom = desktop.log().size();
        if (answer == Answer::Return)
            QTest::keyClick(scene.newer, Qt::Key_Return);
        else
            QTest::mouseClick(scene.newer->button(QMessageBox::Ok), Qt::LeftButton);
        time.run();
        QCOMPARE(scene.answered, QList<QWidget*>{scene.newer});
        QCOMPARE(QApplication::activeWindow(), scene.older);
        const QStringList answering = desktop.log().mid(answeredFrom);
        const qsizetype handedOver = answering.indexOf(QStringLiteral("activate older"));
        const qsizetype hid = answering.indexOf(QStringLiteral("hidden newer"));
        QVERIFY2(handedOver >= 0 && hid > handedOver,
                 qPrintable(QStringLiteral("the focus was not handed over before the answered "
                                           "box hid: ") +
                            answering.join(QStringLiteral(", "))));
        QVERIFY2(!answering.contains(QStringLiteral("hidden older")),
                 "the other warning was shown afresh");

        // The last answered, the window has the focus and takes input again.
        QTest::keyClick(scene.older, Qt::Key_Return);
        time.run();
        QCOMPARE(QApplication::activeWindow(), &scene.window);
        QCOMPARE(scene.warnings->state(), OpenWarnings::State::Closed);
    }

    // On Wayland, two clicks on the window come faster than the compositor acts on the
    // token asked for the first: the token is asked for again, for the second press, which
    // is the seat's last. The activation's own logic, over a seat of the test's own.
    void aSecondClickBeforeTheTokenIsActedOn() {
        QWidget window;
        window.resize(600, 400);
        auto* box = new WarningWidget(&window, &window);
        box->setObjectName(QStringLiteral("box"));
        box->setWindowModality(Qt::NonModal);
        box->setText(QString::fromUtf8(panel_strings::WARNING_TEXT).arg(1));
        box->setStandardButtons(QMessageBox::Ok);
        FakeSeat seat;
        auto* warnings = new OpenWarnings(&window, std::make_unique<WaylandWindowSystem>(&seat));
        warnings->playTimeByHand();
        window.show();
        window.activateWindow();
        DesktopTime::settle();
        warnings->open(box, [] {});
        DesktopTime::settle();

        const auto click = [&] {
            seat.press();
            QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
            DesktopTime::settle();
        };
        // The first click focuses the window, whose boxes ask for a token for its press.
        seat.press();
        tellFocused(&window);
        DesktopTime::settle();
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
        DesktopTime::settle();
        QCOMPARE(seat.tokens(), QList<int>{1});
        QCOMPARE(warnings->state(), OpenWarnings::State::AwaitingFocus);
        // The second, before the compositor acted on that token.
        click();
        QVERIFY2(seat.tokens() == (QList<int>{1, 2}),
                 "an activation outdated by a second press was not asked for again");
        QCOMPARE(warnings->state(), OpenWarnings::State::AwaitingFocus);
        QCOMPARE(warnings->pendingWait(), OpenWarnings::TokenActivationWait);
    }

    // sway raises the clicked window over the boxes shown afresh so far, and the next box
    // shown takes the focus from it: a click between the two leaves none of them under the
    // window. A box hidden meanwhile is still open, to the program as to the user.
    void aClickBetweenTheBoxesShownAfresh() {
        const Behaviour sway{.answer = Activation::Granted,
                             .hidingFocusesOther = true,
                             .actsAtOnce = true,
                             .clickBuries = true};
        Scene scene(sway);
        FakeDesktop& desktop = *scene.desktop;
        DesktopTime& time = *scene.time;
        scene.open(scene.older);
        scene.open(scene.newer);
        time.run();

        bool newerOpenWhileHidden = false;
        QObject::connect(
            scene.older, &WarningWidget::shown, scene.older,
            [&] {
                newerOpenWhileHidden =
                    !scene.newer->isVisible() && scene.warnings->isOpen(scene.newer);
                time.after(0, [&] { desktop.clickWindow(); });
            },
            Qt::SingleShotConnection);
        desktop.clickWindow();
        time.run();
        QVERIFY2(newerOpenWhileHidden, "a warning hidden to be shown afresh was not open");
        QCOMPARE(QApplication::activeWindow(), scene.newer);
        QVERIFY2(!desktop.buried(scene.older) && !desktop.buried(scene.newer),
                 "a warning is left under the window");
        QCOMPARE(scene.warnings->state(), OpenWarnings::State::Open);
    }
};

QUORVEL_TEST_MAIN(OpenWarningsTest)
#include "test_open_warnings.moc"
