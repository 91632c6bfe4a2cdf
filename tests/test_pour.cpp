// Pouring: the glass drains one step a tick, the count falls, and a drained glass
// expires the serving with a warning that completes when the user dismisses it.
#include "model/tap_model.h"
#include "panel.h"
#include "panel_strings.h"
#include "tap_state.h"
#include "test_main.h"

#include "tap/checked_arithmetic.h"
#include "tap/tap_panel.h"
#include "toolkit/runtime_error.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <limits>
#include <utility>

namespace {

// How many events of one type an object receives while it is watched.
class EventCounter : public QObject {
public:
    EventCounter(QObject* watched, QEvent::Type type)
        : type_(type) {
        watched->installEventFilter(this);
    }
    int count() const { return count_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == type_)
            ++count_;
        return false;
    }

private:
    QEvent::Type type_;
    int count_ = 0;
};

// The windows of the program that become active while it lives, in order, and those
// that hide.
class ActivationRecorder : public QObject {
public:
    ActivationRecorder() { qApp->installEventFilter(this); }
    QList<QWidget*> order() const { return order_; }
    QList<QWidget*> hidden() const { return hidden_; }
    // Whether the window became active before the other hid, both having happened.
    bool activatedBeforeHidden(QWidget* activated, QWidget* hid) const {
        const qsizetype activation = events_.indexOf({QEvent::WindowActivate, activated});
        const qsizetype hiding = events_.indexOf({QEvent::Hide, hid});
        return activation >= 0 && hiding >= 0 && activation < hiding;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWidgetType() || !static_cast<QWidget*>(watched)->isWindow())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::WindowActivate)
            order_.append(window);
        else if (event->type() == QEvent::Hide)
            hidden_.append(window);
        else
            return false;
        events_.append({event->type(), window});
        return false;
    }

private:
    QList<QWidget*> order_;
    QList<QWidget*> hidden_;
    QList<std::pair<QEvent::Type, QWidget*>> events_;
};

enum class Answer { OkClicked, Return, Escape, Closed };

} // namespace

Q_DECLARE_METATYPE(Answer)

class PourTest : public QObject {
    Q_OBJECT

private slots:
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void countdown_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<bool>("afterReset");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<float>("bar");
        QTest::addColumn<QString>("remaining");
        for (int tap = 1; tap <= 2; ++tap) {
            QTest::addRow("tap %d, 1 tick", tap) << tap << false << 1 << 115.0f << "4900";
            QTest::addRow("tap %d, 10 ticks", tap) << tap << false << 10 << 1015.0f << "4000";
            QTest::addRow("tap %d, 49 ticks", tap) << tap << false << 49 << 4915.0f << "100";
            QTest::addRow("tap %d, reset, 1 tick", tap) << tap << true << 1 << 100.0f << "4915";
            QTest::addRow("tap %d, reset, 49 ticks", tap) << tap << true << 49 << 4900.0f << "115";
        }
    }

    void countdown() {
        QFETCH(int, tap);
        QFETCH(bool, afterReset);
        QFETCH(int, ticks);
        QFETCH(float, bar);
        QFETCH(QString, remaining);
        if (afterReset)
            panel->click(control("txtReset", tap));
        panel->click(control("TapOnOff", tap));
        const auto before = observeAll(*panel);
        for (int i = 0; i < ticks; ++i)
            QVERIFY(panel->tick(tap));

        // A tick short of expiry changes the bar and the count, nothing else.
        auto expected = before;
        expected[tap - 1].barHeight = bar;
        expected[tap - 1].remaining = remaining;
        QCOMPARE(observeAll(*panel), expected);
        QVERIFY(!panel->openWarning(tap));
    }

    void expiry_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<bool>("afterReset");
        QTest::addColumn<float>("finalBar");
        QTest::addColumn<QString>("whileOpen");
        QTest::addColumn<QString>("afterOk");
        QTest::addColumn<QString>("againRemaining");
        for (int tap = 1; tap <= 2; ++tap) {
            QTest::addRow("tap %d from start-up", tap) << tap << false << 5015.0f << "100"
                                                       << "0"
                                                       << "-100";
            QTest::addRow("tap %d after reset", tap) << tap << true << 5000.0f << "115"
                                                     << "15"
                                                     << "-85";
        }
    }

    void expiry() {
        QFETCH(int, tap);
        QFETCH(bool, afterReset);
        QFETCH(float, finalBar);
        QFETCH(QString, whileOpen);
        QFETCH(QString, afterOk);
        QFETCH(QString, againRemaining);
        if (afterReset)
            panel->click(control("txtReset", tap));
        panel->click(control("txtEnable", tap));
        panel->click(control("TapOnOff", tap));
        for (int i = 0; i < 49; ++i)
            QVERIFY(panel->tick(tap));
        QVERIFY(!panel->openWarning(tap));
        QVERIFY(panel->tick(tap));

        QMessageBox* warning = panel->openWarning(tap);
        QVERIFY(warning);
        QCOMPARE(warning->text(), TapModel::warningText(tap));
        QCOMPARE(warning->windowTitle(), TapModel::warningTitle());
        QCOMPARE(warning->icon(), QMessageBox::Warning);
        QCOMPARE(warning->buttons().size(), 1);

        TapState open = observe(*panel, tap);
        QCOMPARE(open.indicatorCaption, QString(panel_strings::SOLENOID_OFF));
        QCOMPARE(open.indicatorColour, RedWord);
        QCOMPARE(open.barHeight, finalBar);
        QCOMPARE(open.onOffCaption, QString(panel_strings::TAP_ON));
        QVERIFY(open.timerRunning);
        QCOMPARE(open.remaining, whileOpen);

        QVERIFY(panel->dismissWarning(tap));
        TapState closed = open;
        closed.onOffCaption = panel_strings::TAP_OFF;
        closed.timerRunning = false;
        closed.remaining = afterOk;
        QCOMPARE(observe(*panel, tap), closed);
        QVERIFY(!panel->openWarning(tap));

        // On again without a reset: the glass is already drained, the first tick expires.
        panel->click(control("TapOnOff", tap));
        QVERIFY(panel->tick(tap));
        QVERIFY(panel->openWarning(tap));
        QCOMPARE(panel->barHeight(tap), finalBar + 100.0f);
        QVERIFY(panel->dismissWarning(tap));
        QCOMPARE(panel->textBox(control("Text", tap))->text(), againRemaining);
        QVERIFY(!panel->timer(control("Timer", tap))->isActive());
    }

    void escapeOrClosingTheWarningCountsAsOk_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Escape") << true;
        QTest::newRow("closed") << false;
    }

    void escapeOrClosingTheWarningCountsAsOk() {
        QFETCH(bool, escape);
        QVERIFY(expireTap(1));
        QMessageBox* warning = panel->openWarning(1);
        QVERIFY(warning);
        if (escape)
            QVERIFY(panel->escapeWarning(1));
        else
            warning->close();
        QVERIFY(!panel->openWarning(1));
        QCOMPARE(panel->button("TapOnOff1")->text(), QString(panel_strings::TAP_OFF));
        QCOMPARE(panel->textBox("Text1")->text(), QStringLiteral("0"));
    }

    void ticksWhileTheWarningIsOpenChangeNothing() {
        QVERIFY(expireTap(1));
        const auto open = observeAll(*panel);
        for (int i = 0; i < 20; ++i)
            QVERIFY(panel->tick(1));
        QCOMPARE(observeAll(*panel), open);
        QVERIFY(panel->dismissWarning(1));
        QCOMPARE(panel->textBox("Text1")->text(), QStringLiteral("0"));
    }

    void bothTapsExpireAndEitherWarningCompletesItsOwnTap_data() {
        QTest::addColumn<int>("first");
        QTest::newRow("tap 1 dismissed first") << 1;
        QTest::newRow("tap 2 dismissed first") << 2;
    }

    void bothTapsExpireAndEitherWarningCompletesItsOwnTap() {
        QFETCH(int, first);
        const int second = 3 - first;
        QVERIFY(panel->expireBothTaps());

        QVERIFY(panel->dismissWarning(first));
        QCOMPARE(panel->button(control("TapOnOff", first))->text(),
                 QString(panel_strings::TAP_OFF));
        QVERIFY(!panel->timer(control("Timer", first))->isActive());
        // The other tap still waits on its own warning.
        QCOMPARE(panel->button(control("TapOnOff", second))->text(),
                 QString(panel_strings::TAP_ON));
        QVERIFY(panel->openWarning(second));

        QVERIFY(panel->dismissWarning(second));
        QCOMPARE(panel->button(control("TapOnOff", second))->text(),
                 QString(panel_strings::TAP_OFF));
        QCOMPARE(panel->textBox("Text1")->text(), QStringLiteral("0"));
        QCOMPARE(panel->textBox("Text2")->text(), QStringLiteral("15"));
    }

    void bothWarningsOpenOverTheirOwnTapsClearOfOneAnother_data() {
        QTest::addColumn<int>("first");
        QTest::newRow("tap 1 expires first") << 1;
        QTest::newRow("tap 2 expires first") << 2;
    }

    // Two warnings at the same place would show as one: the one behind could be neither
    // seen nor clicked, and a screen reader would take the second for the first.
    void bothWarningsOpenOverTheirOwnTapsClearOfOneAnother() {
        QFETCH(int, first);
        const int second = 3 - first;
        panel->click("TapOnOff1");
        panel->click("TapOnOff2");
        QVERIFY(panel->pourWholeServing(first));
        QVERIFY(panel->pourWholeServing(second));
        const QRect screen = panel->window()->screen()->availableGeometry();
        for (const int tap : {first, second}) {
            QMessageBox* warning = panel->openWarning(tap);
            QVERIFY(warning);
            const QRect box = warning->frameGeometry();
            QVERIFY(screen.contains(box));
            QWidget* group = panel->widget(control("Frame", tap));
            const QRect over(group->mapToGlobal(QPoint()), group->size());
            QVERIFY2(over.contains(box.center()),
                     qPrintable(QStringLiteral("tap %1's warning is not over its group").arg(tap)));
        }
        QVERIFY(!panel->openWarning(1)->frameGeometry().intersects(
            panel->openWarning(2)->frameGeometry()));
    }

    // The title bars the warnings are drawn in, as their desktops draw them by default:
    // the face and size of the title, the room taken by buttons, icon and padding at
    // either end (rounded up from the default themes), whether the title is centred
    // across the whole bar rather than in the room between the buttons, and what the
    // desktop adds to the title of the second window of a name.
    void eachWarningsWholeTitleShowsInTheTitleBar_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<bool>("centredAcross");
        QTest::addColumn<QString>("suffix");
        // Qt's own on Wayland, where the desktop draws none (GNOME, kiosks): 14 px of the
        // program's face, three buttons on the right, centred as though in the program's
        // own 11 px, which puts a longer title right of the centre.
        QTest::newRow("Qt on Wayland") << "Liberation Sans" << 14 << false << 8 << 80 << true << "";
        QTest::newRow("GNOME on X11") << "Cantarell" << 15 << true << 12 << 44 << true << "";
        QTest::newRow("KWin, second window")
            << "Noto Sans" << 13 << false << 36 << 84 << true << " <2>";
        QTest::newRow("xfwm4") << "DejaVu Sans" << 12 << true << 28 << 72 << false << "";
        QTest::newRow("openbox") << "DejaVu Sans" << 11 << true << 24 << 64 << false << "";
    }

    // A title cut short ("Expired Servin", "Expired …ving <2>") no longer says what the
    // warning is about; the text and the button stay as the box lays them out.
    void eachWarningsWholeTitleShowsInTheTitleBar() {
        QFETCH(QString, family);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(int, left);
        QFETCH(int, right);
        QFETCH(bool, centredAcross);
        QFETCH(QString, suffix);
        QVERIFY2(QFontDatabase::families().contains(family),
                 qPrintable(family + " is not installed (scripts/install-deps test)"));
        QVERIFY(panel->expireBothTaps());
        for (const int tap : {1, 2}) {
            QMessageBox* warning = panel->openWarning(tap);
            QVERIFY(warning);
            QFont font(family, -1, bold ? QFont::Bold : QFont::Normal);
            font.setPixelSize(pixelSize);
            const QString title = warning->windowTitle() + suffix;
            const int text = QFontMetrics(font).horizontalAdvance(title);
            const int needed =
                centredAcross ? text + 2 * std::max(left, right) : text + left + right;
            QVERIFY2(warning->width() >= needed,
                     qPrintable(QStringLiteral("tap %1's warning is %2 px wide; '%3' needs %4")
                                    .arg(tap)
                                    .arg(warning->width())
                                    .arg(title)
                                    .arg(needed)));
            QCOMPARE(warning->text(), TapModel::warningText(tap));
            QCOMPARE(warning->buttons().size(), 1);
            // The button stays at its own size, at the right of the box.
            QAbstractButton* ok = warning->buttons().front();
            QCOMPARE(ok->size(), ok->sizeHint().expandedTo(ok->minimumSizeHint()));
            QVERIFY(ok->mapTo(warning, QPoint(ok->width(), 0)).x() > warning->width() - 24);
        }
    }

    // A box lays itself out again whenever one of its parts asks for it (a label or button
    // whose size hint changes, a style or font handed over by the desktop, the box
    // activated), and QMessageBox then sizes itself for its text alone. A shown warning is
    // not resized at all: the title that fitted as it opened still fits, and the window
    // system, which a resize also tells where Qt believes the box stands, is told nothing.
    void aWarningLaidOutAgainKeepsItsSize() {
        QVERIFY(panel->expireBothTaps());
        QMessageBox* warning = panel->openWarning(1);
        QVERIFY(warning);
        QCoreApplication::processEvents();
        const QSize opened = warning->size();
        EventCounter resizes(warning, QEvent::Resize);
        QCoreApplication::postEvent(warning, new QEvent(QEvent::LayoutRequest));
        QCoreApplication::sendPostedEvents(warning, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
        QCOMPARE(warning->size(), opened);
        QCOMPARE(resizes.count(), 0);
    }

    // The panel shows a warning afresh to bring it back in front; it keeps its place in
    // the order the warnings opened in, so the other stays clear of it however the window
    // moves afterwards.
    void aWarningShownAfreshStaysFirstInLine() {
        QVERIFY(panel->expireBothTaps());
        QMessageBox* older = panel->openWarning(1);
        QMessageBox* newer = panel->openWarning(2);
        QVERIFY(older && newer);
        older->hide();
        older->show();
        panel->window()->move(panel->window()->pos() + QPoint(1, 1));
        QVERIFY2(!older->frameGeometry().intersects(newer->frameGeometry()),
                 "the warnings cover one another");
        QVERIFY(newer->frameGeometry().top() > older->frameGeometry().bottom());
    }

    void bothWarningsCanBeAnsweredFromTheKeyboard() {
        QVERIFY(panel->expireBothTaps());
        // The newest warning has the focus; once it is answered the other one takes it,
        // and once that is answered too the window has it back.
        for (const int tap : {2, 1}) {
            QMessageBox* warning = panel->openWarning(tap);
            QVERIFY(warning);
            QTRY_COMPARE(QApplication::activeWindow(), warning);
            QTest::keyClick(warning->windowHandle(), Qt::Key_Return);
            QVERIFY(!panel->openWarning(tap));
            QCOMPARE(panel->button(control("TapOnOff", tap))->text(),
                     QString(panel_strings::TAP_OFF));
        }
        QTRY_COMPARE(QApplication::activeWindow(), panel->window());
    }

    // A click on the window brings the warnings back in front, the newest with the focus,
    // and if the desktop does not give it that focus the warnings are shown afresh. Once
    // the newest is answered meanwhile, the other warning has the focus: the window must
    // not take it back, nor the warnings flicker.
    void answeringTheNewestAsTheWindowIsClickedLeavesTheFocusOnTheOther() {
        QVERIFY(panel->expireBothTaps());
        QMessageBox* newer = panel->openWarning(2);
        QMessageBox* older = panel->openWarning(1);
        QVERIFY(newer && older);
        QTRY_COMPARE(QApplication::activeWindow(), newer);
        ActivationRecorder activations;
        panel->window()->activateWindow();
        QTRY_VERIFY(activations.order().contains(panel->window()));
        QTRY_COMPARE(QApplication::activeWindow(), newer);
        QTest::keyClick(newer->windowHandle(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::activeWindow(), older);
        // Well past the time the panel gives a desktop to answer for the focus.
        QTest::qWait(1000);
        QCOMPARE(QApplication::activeWindow(), older);
        const QList<QWidget*> order = activations.order();
        const qsizetype olderFirst = order.indexOf(older);
        QVERIFY(olderFirst >= 0);
        QVERIFY2(!order.mid(olderFirst).contains(panel->window()),
                 "the window took the focus back from the other warning");
        QVERIFY2(!activations.hidden().contains(older), "the other warning was shown afresh");
    }

    void answeringAWarningHandsTheFocusOnBeforeItHides_data() {
        QTest::addColumn<Answer>("answer");
        QTest::newRow("OK clicked") << Answer::OkClicked;
        QTest::newRow("Return") << Answer::Return;
        QTest::newRow("Escape") << Answer::Escape;
        QTest::newRow("closed") << Answer::Closed;
    }

    // However a warning is answered, the other open warning is asked to take the focus
    // while the answered one is still shown. A desktop hands the focus of a window that
    // hides to the window under it, and would not let the panel take it back from there
    // (GNOME on Wayland grants the request only for a press on a window still shown).
    void answeringAWarningHandsTheFocusOnBeforeItHides() {
        QFETCH(Answer, answer);
        QVERIFY(panel->expireBothTaps());
        QMessageBox* older = panel->openWarning(1);
        QMessageBox* newer = panel->openWarning(2);
        QVERIFY(older && newer);
        QTRY_COMPARE(QApplication::activeWindow(), newer);
        // The window system's answer to a request for the focus is then handled as the
        // request is made, so that what the panel asked for first is seen first.
        QWindowSystemInterface::setSynchronousWindowSystemEvents(true);
        const auto asynchronousAgain =
            qScopeGuard([] { QWindowSystemInterface::setSynchronousWindowSystemEvents(false); });
        ActivationRecorder activations;
        switch (answer) {
        case Answer::OkClicked:
            QTest::mouseClick(newer->buttons().front(), Qt::LeftButton);
            break;
        case Answer::Return:
            QTest::keyClick(newer, Qt::Key_Return);
            break;
        case Answer::Escape:
            QTest::keyClick(newer, Qt::Key_Escape);
            break;
        case Answer::Closed:
            newer->close();
            break;
        }
        QVERIFY(!panel->openWarning(2));
        QVERIFY2(activations.activatedBeforeHidden(older, newer),
                 "the other warning was not given the focus before the answered one hid");
    }

    void theWindowTakesNoInputWhileAWarningIsOpen() {
        QVERIFY(expireTap(1));
        const auto open = observeAll(*panel);
        QWidget* const focus = panel->window()->focusWidget();
        QWindow* window = panel->window()->windowHandle();
        QPushButton* enable = panel->button("txtEnable2");
        const QPoint onEnable = enable->mapTo(panel->window(), enable->rect().center());
        QTest::mouseClick(window, Qt::LeftButton, {}, onEnable);
        QTest::keyClick(window, Qt::Key_Tab);
        QTest::keyClick(window, Qt::Key_Space);
        QCOMPARE(observeAll(*panel), open);
        QCOMPARE(panel->window()->focusWidget(), focus);
        // Activating the window hands the focus to the warning.
        panel->window()->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), panel->openWarning(1));

        QVERIFY(panel->dismissWarning(1));
        QTest::mouseClick(window, Qt::LeftButton, {}, onEnable);
        QCOMPARE(panel->indicatorCaption(2), QString(panel_strings::SOLENOID_ON));
    }

    void aWarningOpeningOverAnOpenDropDownCanBeAnswered() {
        panel->click("TapOnOff1");
        QComboBox* list = panel->combo("Combo1");
        list->showPopup();
        QVERIFY(QApplication::activePopupWidget());
        QVERIFY(panel->pourWholeServing(1));
        // The drop-down closed as the warning took the focus, and would otherwise have
        // held the mouse and keyboard that the warning needs.
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(panel->dismissWarning(1));
        QVERIFY(!panel->openWarning(1));
    }

    void otherTapPoursOnWhileAWarningIsOpen() {
        // Tap 2 is turned on first: while tap 1's warning is open the window takes no input.
        panel->click("TapOnOff2");
        QVERIFY(expireTap(1));
        for (int i = 0; i < 5; ++i)
            QVERIFY(panel->tick(2));
        QCOMPARE(panel->barHeight(2), 515.0f);
        QCOMPARE(panel->textBox("Text2")->text(), QStringLiteral("4500"));
    }

    void turningATapOnReadiesItsWarning() {
        // The first warning's icon and button look through the icon theme, which would
        // hold up the expiring tick; a tap readies its own warning when it is turned on,
        // and a tap nobody turns on never pays for it.
        const auto* warning1 = panel->find<QMessageBox>(QStringLiteral("ExpiryWarning1"));
        const auto* warning2 = panel->find<QMessageBox>(QStringLiteral("ExpiryWarning2"));
        panel->click("TapOnOff1");
        QTRY_COMPARE(warning1->icon(), QMessageBox::Warning);
        QVERIFY(warning1->button(QMessageBox::Ok));
        QVERIFY(!warning1->isVisible());
        QCOMPARE(warning2->icon(), QMessageBox::NoIcon);
    }

    void offAndOnAgainResumesFromTheSameHeight() {
        panel->click("TapOnOff1");
        for (int i = 0; i < 7; ++i)
            QVERIFY(panel->tick(1));
        panel->click("TapOnOff1");
        QVERIFY(!panel->tick(1));
        QCOMPARE(panel->barHeight(1), 715.0f);
        panel->click("TapOnOff1");
        QVERIFY(panel->tick(1));
        QCOMPARE(panel->barHeight(1), 815.0f);
        QCOMPARE(panel->textBox("Text1")->text(), QStringLiteral("4200"));
    }

    void typedRemainingIsOverwrittenByTheNextTick() {
        panel->click("TapOnOff2");
        panel->type("Text2", "lots left");
        QCOMPARE(panel->textBox("Text2")->text(), QStringLiteral("lots left"));
        QVERIFY(panel->tick(2));
        QCOMPARE(panel->textBox("Text2")->text(), QStringLiteral("4900"));
    }

    void drainBarEndsBelowTheGlass() {
        QVERIFY(expireTap(1));
        QVERIFY(panel->dismissWarning(1));
        const QRect outline = panel->widget("Shape7")->geometry();
        const QRect bar = panel->widget("Shape1")->geometry();
        QCOMPARE(bar.top(), outline.top());
        QCOMPARE(bar.bottom(), outline.bottom() + 1); // 15 twips, one pixel, below
    }

    void realTimerTicksPour() {
        panel->click("TapOnOff1");
        QTRY_VERIFY_WITH_TIMEOUT(panel->barHeight(1) >= 315.0f, 5000);
        panel->click("TapOnOff1");
        const float stopped = panel->barHeight(1);
        QTest::qWait(250);
        QCOMPARE(panel->barHeight(1), stopped);
        QCOMPARE(panel->textBox("Text1")->text(), QString::number(5015 - int(stopped)));
    }

    void floatingPointFaultIsARuntimeError() {
        // A signalling NaN height makes the add an invalid operation.
        panel->form1()
            .group(tap::TapId::Tap1)
            .drainBar()
            .setHeight(std::numeric_limits<float>::signaling_NaN());
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError,
                                 panel->form1().live(tap::TapId::Tap1).panel().PourTick());
    }

    void arithmeticChecks() {
        QVERIFY_THROWS_EXCEPTION(
            toolkit::RuntimeError,
            tap::checkedAdd(std::numeric_limits<float>::signaling_NaN(), tap::PourStep));
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError,
                                 tap::checkedSubtract(std::numeric_limits<double>::infinity(),
                                                      std::numeric_limits<double>::infinity()));
        QVERIFY_THROWS_EXCEPTION(toolkit::RuntimeError,
                                 tap::checkedSubtract(std::numeric_limits<double>::max(),
                                                      -std::numeric_limits<double>::max()));
        QCOMPARE(tap::checkedAdd(4915.0f, tap::PourStep), 5015.0f);
        QCOMPARE(tap::throughDecimalText(5015.0f), 5015.0);
        QCOMPARE(tap::throughDecimalText(0.1f), 0.1); // shortest text, not the float's value
    }

    void remainingText_data() {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("fifteen") << 15.0 << "15";
        QTest::newRow("full") << 5000.0 << "5000";
        QTest::newRow("negative") << -100.0 << "-100";
        QTest::newRow("large") << 1e20 << "100000000000000000000";
        QTest::newRow("fraction") << 0.5 << "0.5";
    }

    void remainingText() {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(QString::fromStdString(tap::decimalText(value)), text);
    }

private:
    // Tap 1 expires, then tap 2 a moment later: both warnings are open, tap 2's in front.
    // Returns whether they are.
    // Turns the tap on and ticks it through a whole serving. Returns whether its warning
    // opened.
    bool expireTap(int tap) {
        panel->click(control("TapOnOff", tap));
        return panel->pourWholeServing(tap);
    }

    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(PourTest)
#include "test_pour.moc"
