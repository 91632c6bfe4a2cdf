// Warnings answered on a Wayland compositor: below Qt 6.8 a warning that hides while Qt's
// frame thread is handling the compositor's answer to its last frame takes the program down
// with it, so there its hide waits for that answer (qt_policy::HideAfterFrame). Each
// answered box is seen to wait so, a box shown again as it waits is shown once it is done,
// and warnings are answered again and again, at every moment of the compositor's frames.
// Run under a headless sway of its own, as a Wayland client.
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/private/warning_widget.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <memory>
#include <vector>

using toolkit::WarningWidget;

namespace {

// Boxes enough that some frame of theirs is always being answered.
constexpr int Boxes = 8;
// Rounds enough that, hiding at every moment of a frame, a hide meets an answer.
constexpr int Rounds = 600;
// A frame of a 60 Hz output, in milliseconds: the rounds draw for longer each time, by
// less than a millisecond, over that span again and again.
constexpr int FrameSpan = 17;

// Qt's own hide on Wayland lets the frame thread handle a frame callback that the hide
// destroys (QWaylandWindow::reset(), qt6-wayland 6.4.2); from 6.8.2 on it takes the frame
// thread's lock to destroy it.
constexpr bool QtsHideIsSafe = QT_VERSION >= QT_VERSION_CHECK(6, 8, 0);

WarningWidget* makeBox(QWidget* window, int number) {
    auto* box = new WarningWidget(window, window);
    box->setWindowModality(Qt::NonModal);
    box->setText(QString::fromUtf8(panel_strings::WARNING_TEXT).arg(number));
    box->setWindowTitle(QString::fromUtf8(panel_strings::WARNING_TITLE));
    box->setStandardButtons(QMessageBox::Ok);
    return box;
}

// What a box and its window are told from now on: the compositor's answers to its frames
// (its window's update requests, which the held hide takes for itself, and so are counted
// ahead of it) and the box's hides and shows.
class Watch : public QObject {
public:
    explicit Watch(QWidget* box)
        : box_(box) {
        box->installEventFilter(this);
        box->windowHandle()->installEventFilter(this);
    }
    int answers = 0;        // update requests of the window
    int answersAtHide = -1; // as the box last hid
    int hides = 0;
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == box_->windowHandle() && event->type() == QEvent::UpdateRequest)
            ++answers;
        if (watched == box_ && event->type() == QEvent::Hide) {
            ++hides;
            answersAtHide = answers;
        }
        if (watched == box_ && event->type() == QEvent::Show)
            ++shows;
        return false;
    }

private:
    QWidget* box_;
};

// The window shown, and a box of it shown and drawn, as a warning stands when the user
// answers it; none where either never came on the screen.
WarningWidget* shownAndDrawn(QWidget& window) {
    window.resize(600, 400);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return nullptr;
    WarningWidget* box = makeBox(&window, 1);
    box->show();
    if (!QTest::qWaitForWindowExposed(box))
        return nullptr;
    box->repaint();
    return box;
}

} // namespace

class TestWaylandHide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void anAnswerWaitsForTheLastFrame();
    void aBoxShownAgainAsItsHideWaitsIsShown();
    void warningsAnsweredAsTheyDraw();
};

void TestWaylandHide::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

// A box answered with a frame of it outstanding stays shown, its surface live, until the
// compositor has answered that frame, where Qt's own hide needs it to; where Qt's hide is
// safe, it hides as it is answered.
void TestWaylandHide::anAnswerWaitsForTheLastFrame() {
    QWidget window;
    WarningWidget* box = shownAndDrawn(window);
    QVERIFY(box);
    Watch watch(box);
    box->button(QMessageBox::Ok)->click();
    const bool shownAsAnswered = box->isVisible() && box->windowHandle()->handle();
    QTRY_VERIFY(!box->isVisible());
    if constexpr (QtsHideIsSafe) {
        QVERIFY2(!shownAsAnswered, "the box stayed shown as it was answered, where Qt's own "
                                   "hide on Wayland is safe");
    } else {
        QVERIFY2(shownAsAnswered, "the box hid as it was answered, its last frame unanswered");
        QVERIFY2(watch.answersAtHide > 0,
                 "the box hid before the compositor answered its last frame");
    }
    QCOMPARE(watch.hides, 1);
}

// A box shown again while its hide waits (a warning opening again as its last answer is
// still being hidden) is shown, not left hidden as the wait ends.
void TestWaylandHide::aBoxShownAgainAsItsHideWaitsIsShown() {
    QWidget window;
    WarningWidget* box = shownAndDrawn(window);
    QVERIFY(box);
    Watch watch(box);
    box->button(QMessageBox::Ok)->click();
    box->show();
    QTRY_COMPARE(watch.hides, 1);
    QVERIFY2(box->isVisible(), "the box shown again as its hide waited stayed hidden");
    QVERIFY(QTest::qWaitForWindowExposed(box));
    QCOMPARE(watch.shows, 1);
}

// Every box draws again and again until its button is clicked, so a frame of each is always
// outstanding as it hides.
void TestWaylandHide::warningsAnsweredAsTheyDraw() {
    QWidget window;
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::vector<WarningWidget*> boxes;
    for (int i = 0; i < Boxes; ++i)
        boxes.push_back(makeBox(&window, i + 1));
    for (int round = 0; round < Rounds; ++round) {
        for (WarningWidget* box : boxes)
            box->show();
        for (WarningWidget* box : boxes)
            QVERIFY(QTest::qWaitForWindowExposed(box));
        const qint64 drawFor = (round * 1000 / 7) % (FrameSpan * 1000);
        QElapsedTimer drawing;
        drawing.start();
        // The last drawing comes after the last handling of events: the compositor's answer
        // to a frame before it may wait undelivered as the box hides.
        do {
            QCoreApplication::processEvents();
            for (WarningWidget* box : boxes)
                box->repaint();
        } while (drawing.nsecsElapsed() / 1000 < drawFor);
        // Each box draws once more as its hide waits, as a box does when its button is
        // drawn released: a frame asked for after the hide was.
        for (WarningWidget* box : boxes) {
            box->button(QMessageBox::Ok)->click();
            box->update();
        }
        for (WarningWidget* box : boxes)
            QTRY_VERIFY(!box->isVisible());
    }
}

QUORVEL_TEST_MAIN(TestWaylandHide)
#include "test_wayland_hide.moc"
