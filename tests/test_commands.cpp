// Enable, Reset and the on/off button of each live tap, driven by real clicks on the
// real buttons, and tap 3 that takes clicks and does nothing.
#include "model/tap_model.h"
#include "panel.h"
#include "panel_strings.h"
#include "tap_state.h"
#include "test_main.h"

#include <QTest>

// Checks what a click changes by comparing whole snapshots: many tests take the state of the taps
// from observeAll, edit just the fields the click should change, and compare that with a second
// observation. A side effect on another field or another tap then fails the test as well. Where a
// snapshot is not enough, the tests read a widget directly: the count after a tick, the timer's
// remaining time, the drawn pixels. Tap numbers start at one but snapshot indexes at zero, hence
// the tap - 1 throughout.
class CommandsTest : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this before each data row, so a row starts with a new panel and inherits no
    // picks, captions or running timers from the one before. The _data functions run before it and
    // must not touch the panel.
    void init() { panel.emplace(); }
    void cleanup() { panel.reset(); }

    void enableCopiesQuantityAndTurnsSolenoidOn_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<int>("pickIndex"); // -1: nothing picked
        QTest::addColumn<QString>("typed"); // typed after any pick, when not null
        QTest::addColumn<QString>("display");
        for (int tap = 1; tap <= 2; ++tap) {
            QTest::addRow("tap %d, nothing chosen", tap) << tap << -1 << QString() << "";
            // pickIndex counts from zero and quantityEntry from one, so picking index 1 has to
            // display entry 2.
            QTest::addRow("tap %d, entry picked", tap)
                << tap << 1 << QString() << TapModel::quantityEntry(2);
            QTest::addRow("tap %d, last entry", tap)
                << tap << 7 << QString() << TapModel::quantityEntry(8);
            QTest::addRow("tap %d, typed entry", tap)
                << tap << -1 << TapModel::quantityEntry(3) << TapModel::quantityEntry(3);
            QTest::addRow("tap %d, typed other", tap) << tap << -1 << "half pint"
                                                      << "half pint";
            // An empty string is not null, so it is typed and clears the picked third entry;
            // Enable must then copy the empty text, not the entry picked earlier.
            QTest::addRow("tap %d, picked then cleared", tap) << tap << 2 << ""
                                                              << "";
        }
    }

    void enableCopiesQuantityAndTurnsSolenoidOn() {
        QFETCH(int, tap);
        QFETCH(int, pickIndex);
        QFETCH(QString, typed);
        QFETCH(QString, display);
        if (pickIndex >= 0)
            panel->pick(control("Combo", tap), pickIndex);
        // Testing isEmpty() here would skip the row that clears a pick.
        if (!typed.isNull())
            panel->type(control("Combo", tap), typed);

        // Taken after the pick and the typing, so the comparison holds what the Enable click alone
        // did.
        auto expected = observeAll(*panel);
        panel->click(control("txtEnable", tap));

        TapState& e = expected[tap - 1];
        e.remaining = "5000";
        e.display = display;
        e.indicatorCaption = panel_strings::SOLENOID_ON;
        e.indicatorColour = GreenWord;
        // The pour state, the timer, the bar and the other taps are untouched.
        QCOMPARE(observeAll(*panel), expected);
    }

    void enableWhilePouringKeepsPouring() {
        panel->click("TapOnOff1");
        for (int i = 0; i < 3; ++i)
            QVERIFY(panel->tick(1));
        // Enable writes 5000 over the 4700 left by three ticks, but leaves the bar at 300. The
        // fourth tick takes the bar to 400 and the count to 5000 - 400 = 4600; counting down from
        // the text would give 4900.
        panel->click("txtEnable1");
        QCOMPARE(panel->textBox("Text1")->text(), QStringLiteral("5000"));
        QVERIFY(panel->timer("Timer1")->isActive());
        QVERIFY(panel->tick(1));
        // The next tick writes the count from the bar again.
        QCOMPARE(panel->textBox("Text1")->text(), QStringLiteral("4600"));
    }

    void resetReturnsTapToItsStartingState_data() {
        QTest::addColumn<int>("tap");
        QTest::addColumn<bool>("pouring");
        for (int tap = 1; tap <= 2; ++tap) {
            QTest::addRow("tap %d off", tap) << tap << false;
            QTest::addRow("tap %d pouring", tap) << tap << true;
        }
    }

    void resetReturnsTapToItsStartingState() {
        QFETCH(int, tap);
        QFETCH(bool, pouring);
        // Index 4 is the fifth entry. Enabling copies it to the display, so that Reset has a
        // quantity there to leave alone.
        panel->pick(control("Combo", tap), 4);
        panel->click(control("txtEnable", tap));
        if (pouring) {
            panel->click(control("TapOnOff", tap));
            QVERIFY(panel->tick(tap));
            QVERIFY(panel->tick(tap));
        }

        auto expected = observeAll(*panel);
        panel->click(control("txtReset", tap));

        TapState& e = expected[tap - 1];
        e.remaining = "5000";
        e.onOffCaption = panel_strings::TAP_OFF;
        e.timerRunning = false;
        e.indicatorCaption = panel_strings::SOLENOID_OFF;
        e.indicatorColour = RedWord;
        e.editText = "";
        e.barHeight = 0;
        // The entries stay and the quantity display keeps the fifth entry.
        QCOMPARE(observeAll(*panel), expected);
        // The display in the snapshot was never edited, so the comparison above shows just that
        // Reset kept it; this shows that what it kept is the fifth entry and not a blank.
        QCOMPARE(expected[tap - 1].display, TapModel::quantityEntry(5));
        // An editable combo box can have empty edit text while an entry is still current, so the
        // index is checked separately.
        QCOMPARE(panel->combo(control("Combo", tap))->currentIndex(), -1);
    }

    void pourAfterResetStartsFromAnEmptyBar() {
        panel->click("TapOnOff2");
        QVERIFY(panel->tick(2));
        panel->click("txtReset2");
        // No tick may come through once Reset has stopped the timer.
        QVERIFY(!panel->tick(2));
        panel->click("TapOnOff2");
        QVERIFY(panel->tick(2));
        // One tick adds 100. A bar that kept its height from before the Reset would stand at 200
        // here.
        QCOMPARE(panel->barHeight(2), 100.0f);
    }

    void toggleTurnsTapOnAndOff_data() {
        QTest::addColumn<int>("tap");
        QTest::newRow("tap 1") << 1;
        QTest::newRow("tap 2") << 2;
    }

    void toggleTurnsTapOnAndOff() {
        QFETCH(int, tap);
        const auto start = observeAll(*panel);

        panel->click(control("TapOnOff", tap));
        auto on = start;
        on[tap - 1].onOffCaption = panel_strings::TAP_ON;
        on[tap - 1].timerRunning = true;
        // Pouring needs no enable: the indicator still shows OFF on red.
        QCOMPARE(observeAll(*panel), on);

        panel->click(control("TapOnOff", tap));
        // No tick is asked for between the two clicks, so switching off must bring back the whole
        // starting state.
        QCOMPARE(observeAll(*panel), start);
    }

    void turningOnStartsTheTimerAfresh() {
        QTimer* timer = panel->timer("Timer1");
        panel->click("TapOnOff1");
        // Uses up 60 ms of the first interval; the next two clicks switch the tap off and on
        // again.
        QTest::qWait(60);
        panel->click("TapOnOff1");
        panel->click("TapOnOff1");
        // A restarted timer waits a full interval again before its first tick.
        QVERIFY(timer->isActive());
        QVERIFY(timer->remainingTime() > 60);
    }

    void keyboardSpaceClicksTheFocusedButton() {
        QPushButton* button = panel->button("TapOnOff1");
        button->setFocus();
        // Goes through Qt's own key handling of the button instead of the panel's click helper.
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(button->text(), QString(panel_strings::TAP_ON));
        QVERIFY(panel->timer("Timer1")->isActive());
    }

    void unknownCaptionLeavesTheTapAlone() {
        // A caption other than the two known ones is neither On nor Off.
        panel->button("TapOnOff1")->setText("tap on");
        panel->click("TapOnOff1");
        QCOMPARE(panel->button("TapOnOff1")->text(), QStringLiteral("tap on"));
        QVERIFY(!panel->timer("Timer1")->isActive());
        // Reset normally writes TAP_OFF, but it too must leave a caption it does not know.
        panel->click("txtReset1");
        QCOMPARE(panel->button("TapOnOff1")->text(), QStringLiteral("tap on"));
    }

    void quantityIsShownLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("bold markup") << "<b>5</b>";
        QTest::newRow("image") << "<img src=\"x.png\">";
        QTest::newRow("entity") << "&amp;";
    }

    void quantityIsShownLiterally() {
        QFETCH(QString, typed);
        panel->type("Combo1", typed);
        panel->click("txtEnable1");
        QLabel* display = panel->label("Label1");
        // text() returns the characters whatever the format, so it cannot tell whether markup was
        // interpreted; the image comparison below can.
        QCOMPARE(display->text(), typed);

        // What is drawn is what a label showing the characters as plain text draws.
        QLabel plain;
        // A QLabel guesses the format by default and could render the markup itself, which would
        // make the reference wrong.
        plain.setTextFormat(Qt::PlainText);
        // Font, alignment, wrapping, background and size all affect the pixels, so they are
        // matched to leave the handling of the text as the one thing compared.
        plain.setFont(display->font());
        plain.setAlignment(display->alignment());
        plain.setWordWrap(display->wordWrap());
        plain.setAutoFillBackground(true);
        plain.setPalette(display->palette());
        plain.setText(typed);
        plain.resize(display->size());
        QCOMPARE(display->grab().toImage(), plain.grab().toImage());
    }

    void tap3TakesClicksAndDoesNothing() {
        // Taken before the pick, unlike in the Enable test, so the pick's own effect must be
        // written into the expected state.
        const auto start = observeAll(*panel);
        panel->pick("Combo3", 3);
        panel->click("txtEnable3");
        panel->click("TapOnOff3");
        panel->click("txtReset3");
        panel->click("TapOnOff3");
        auto expected = start;
        expected[2].editText =
            TapModel::quantityEntry(4); // the list shows its own choice, nothing more
        QCOMPARE(observeAll(*panel), expected);
    }

private:
    std::optional<Panel> panel;
};

QUORVEL_TEST_MAIN(CommandsTest)
#include "test_commands.moc"
