// Touch: every finger presses the button it lands on, and a button clicks once when its
// finger lifts inside it, as it does for the mouse. Qt itself makes mouse input of the
// first finger only, so without this a second finger on another button was lost.
#include "panel.h"
#include "panel_strings.h"
#include "tap_state.h"
#include "test_main.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPointingDevice>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// What a finger does once it is down on its button, before it lifts.
enum class Gesture { Tap, Roll, LongPress, SlideOff };

// The button's centre in the window's coordinates.
QPoint centreOf(QWidget* button) {
    return button->mapTo(button->window(), button->rect().center());
}

} // namespace

class TouchTest : public QObject {
    Q_OBJECT

private slots:
    // A device of the test's own, registered with Qt as a touch screen would be, and
    // removed again before the application goes.
    void initTestCase() {
        screen_.reset(QTest::createTouchDevice(QInputDevice::DeviceType::TouchScreen));
    }
    void cleanupTestCase() { screen_.reset(); }

    void init() {
        panel.emplace();
        // Both taps enabled, so that a click on either's TapOnOff shows in its caption.
        panel->click("txtEnable1");
        panel->click("txtEnable2");
    }
    void cleanup() { panel.reset(); }

    void oneFinger_data() {
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::newRow("tap") << Gesture::Tap << 1;
        QTest::newRow("rolls 6 px") << Gesture::Roll << 1;
        QTest::newRow("long press") << Gesture::LongPress << 1;
        QTest::newRow("slides off") << Gesture::SlideOff << 0;
    }

    void oneFinger() {
        QFETCH(Gesture, gesture);
        QFETCH(int, clicks);
        QPushButton* button = panel->button("TapOnOff1");
        QSignalSpy clicked(button, &QPushButton::clicked);
        auto expected = observeAll(*panel);
        if (clicks) {
            expected[0].onOffCaption = panel_strings::TAP_ON;
            expected[0].timerRunning = true;
        }

        const QPoint at = centreOf(button);
        touch().press(0, at).commit();
        QVERIFY(button->isDown());
        const QPoint lift = act(gesture, 0, at);
        QCOMPARE(button->isDown(), gesture != Gesture::SlideOff);
        touch().release(0, lift).commit();

        QCOMPARE(clicked.count(), clicks);
        QVERIFY(!button->isDown());
        QCOMPARE(observeAll(*panel), expected);
    }

    // Two fingers down on two taps' buttons at once, each with its own gesture, lifted
    // in either order.
    void twoFingers_data() {
        QTest::addColumn<Gesture>("first");
        QTest::addColumn<Gesture>("second");
        QTest::addColumn<bool>("firstLiftsFirst");
        QTest::newRow("two taps, first lifts first") << Gesture::Tap << Gesture::Tap << true;
        QTest::newRow("two taps, second lifts first") << Gesture::Tap << Gesture::Tap << false;
        QTest::newRow("roll and long press") << Gesture::Roll << Gesture::LongPress << true;
        QTest::newRow("first slides off") << Gesture::SlideOff << Gesture::Tap << true;
        QTest::newRow("second slides off") << Gesture::Tap << Gesture::SlideOff << false;
    }

    void twoFingers() {
        QFETCH(Gesture, first);
        QFETCH(Gesture, second);
        QFETCH(bool, firstLiftsFirst);
        QPushButton* buttons[] = {panel->button("TapOnOff1"), panel->button("TapOnOff2")};
        const Gesture gestures[] = {first, second};
        QSignalSpy clicked1(buttons[0], &QPushButton::clicked);
        QSignalSpy clicked2(buttons[1], &QPushButton::clicked);
        auto expected = observeAll(*panel);
        for (int finger = 0; finger < 2; ++finger)
            if (gestures[finger] != Gesture::SlideOff) {
                expected[finger].onOffCaption = panel_strings::TAP_ON;
                expected[finger].timerRunning = true;
            }

        const QPoint at[] = {centreOf(buttons[0]), centreOf(buttons[1])};
        touch().press(0, at[0]).press(1, at[1]).commit();
        QVERIFY(buttons[0]->isDown());
        QVERIFY(buttons[1]->isDown());
        QPoint lift[2];
        for (int finger = 0; finger < 2; ++finger)
            lift[finger] = act(gestures[finger], finger, at[finger]);
        const int order[2] = {firstLiftsFirst ? 0 : 1, firstLiftsFirst ? 1 : 0};
        // The finger that stays down holds still while the other lifts.
        touch().release(order[0], lift[order[0]]).stationary(order[1]).commit();
        touch().release(order[1], lift[order[1]]).commit();

        QCOMPARE(clicked1.count(), first == Gesture::SlideOff ? 0 : 1);
        QCOMPARE(clicked2.count(), second == Gesture::SlideOff ? 0 : 1);
        QCOMPARE(observeAll(*panel), expected);
    }

    // Two fingers down on one button: the first to land holds it, and its lifting inside
    // clicks it once, whatever the second does and whenever that one lifts.
    void twoFingersOnOneButton_data() {
        QTest::addColumn<Gesture>("second");
        QTest::addColumn<bool>("firstLiftsFirst");
        QTest::newRow("both tap, second lifts first") << Gesture::Tap << false;
        QTest::newRow("both tap, first lifts first") << Gesture::Tap << true;
        QTest::newRow("second slides off and lifts there first") << Gesture::SlideOff << false;
        QTest::newRow("second slides off, first lifts first") << Gesture::SlideOff << true;
    }

    void twoFingersOnOneButton() {
        QFETCH(Gesture, second);
        QFETCH(bool, firstLiftsFirst);
        QPushButton* button = panel->button("TapOnOff1");
        QSignalSpy clicked(button, &QPushButton::clicked);
        auto expected = observeAll(*panel);
        expected[0].onOffCaption = panel_strings::TAP_ON;
        expected[0].timerRunning = true;

        // Side by side on the button, as two fingertips fit on it.
        const QPoint apart(button->width() / 4, 0);
        const QPoint at[] = {centreOf(button) - apart, centreOf(button) + apart};
        // One sequence, so that a finger that holds still is still where it pressed.
        auto fingers = touch();
        fingers.press(0, at[0]).commit();
        fingers.stationary(0).press(1, at[1]).commit();
        QVERIFY(button->isDown());
        const QPoint lift = act(second, 1, at[1]);
        // The first finger still holds the button down where the second left it.
        QVERIFY(button->isDown());
        if (firstLiftsFirst) {
            fingers.release(0, at[0]).move(1, lift).commit();
            fingers.release(1, lift).commit();
        } else {
            fingers.release(1, lift).stationary(0).commit();
            QVERIFY(button->isDown());
            fingers.release(0, at[0]).commit();
        }

        QCOMPARE(clicked.count(), 1);
        QVERIFY(!button->isDown());
        QCOMPARE(observeAll(*panel), expected);
    }

    // While a warning is open the window takes no input, however many fingers touch it.
    void touchWhileAWarningIsOpen_data() {
        QTest::addColumn<int>("fingers");
        QTest::newRow("one finger") << 1;
        QTest::newRow("two fingers") << 2;
    }

    void touchWhileAWarningIsOpen() {
        QFETCH(int, fingers);
        panel->click("TapOnOff1");
        QPointer<QMessageBox> warning = panel->pourWholeServing(1);
        QVERIFY(warning);
        const auto before = observeAll(*panel);
        QPushButton* buttons[] = {panel->button("TapOnOff2"), panel->button("txtReset1")};
        QSignalSpy clicked1(buttons[0], &QPushButton::clicked);
        QSignalSpy clicked2(buttons[1], &QPushButton::clicked);

        auto down = touch();
        for (int finger = 0; finger < fingers; ++finger)
            down.press(finger, centreOf(buttons[finger]));
        down.commit();
        QVERIFY(!buttons[0]->isDown());
        QVERIFY(!buttons[1]->isDown());
        auto up = touch();
        for (int finger = 0; finger < fingers; ++finger)
            up.release(finger, centreOf(buttons[finger]));
        up.commit();

        QCOMPARE(clicked1.count(), 0);
        QCOMPARE(clicked2.count(), 0);
        QCOMPARE(observeAll(*panel), before);
        QVERIFY(warning && warning->isVisible());
        QCOMPARE(panel->openWarning(1), warning.data());
    }

    // The mouse still presses a button while a finger holds another down, and the
    // finger's lifting clicks only its own.
    void mouseBesideAFinger() {
        QPushButton* touched = panel->button("TapOnOff1");
        QPushButton* clickedByMouse = panel->button("TapOnOff2");
        QSignalSpy touchClicks(touched, &QPushButton::clicked);
        QSignalSpy mouseClicks(clickedByMouse, &QPushButton::clicked);
        touch().press(0, centreOf(touched)).commit();
        panel->click("TapOnOff2");
        QCOMPARE(mouseClicks.count(), 1);
        QCOMPARE(touchClicks.count(), 0);
        touch().release(0, centreOf(touched)).commit();
        QCOMPARE(touchClicks.count(), 1);
        QCOMPARE(mouseClicks.count(), 1);
    }

private:
    QTest::QTouchEventSequence touch() {
        return QTest::touchEvent(panel->window()->windowHandle(), screen_.get());
    }

    // Moves the finger as the gesture says; returns where it is to lift.
    QPoint act(Gesture gesture, int finger, QPoint at) {
        switch (gesture) {
        case Gesture::Tap:
            return at;
        case Gesture::Roll: {
            // A fingertip rolls a few pixels as it presses and lifts.
            const QPoint rolled = at + QPoint(6, 0);
            touch().move(finger, at + QPoint(3, 0)).commit();
            touch().move(finger, rolled).commit();
            return rolled;
        }
        case Gesture::LongPress:
            // Held past the time after which Qt counts a press as a press and hold.
            QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100);
            touch().stationary(finger).commit();
            return at;
        case Gesture::SlideOff: {
            // Down off the button, onto the glass beside it.
            const QPoint off = at + QPoint(0, 60);
            touch().move(finger, at + QPoint(0, 30)).commit();
            touch().move(finger, off).commit();
            return off;
        }
        }
        return at;
    }

    std::optional<Panel> panel;
    std::unique_ptr<QPointingDevice> screen_;
};

QUORVEL_TEST_MAIN(TouchTest)
#include "test_touch.moc"
