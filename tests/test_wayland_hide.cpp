// Warnings answered again and again on a Wayland compositor, at every moment of the
// compositor's frames: a warning that hides while Qt's frame thread is handling the
// compositor's answer to its last frame takes the program down with it. Run under a
// headless sway of its own, as a Wayland client.
#include "panel_strings.h"
#include "test_main.h"

#include "toolkit/private/warning_widget.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>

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

} // namespace

class TestWaylandHide : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void warningsAnsweredAsTheyDraw();
};

void TestWaylandHide::initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

// Every box draws again and again until its button is clicked, so a frame of each is always
// outstanding as it hides.
void TestWaylandHide::warningsAnsweredAsTheyDraw() {
    QWidget window;
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    std::vector<WarningWidget*> boxes;
    for (int i = 0; i < Boxes; ++i) {
        auto* box = new WarningWidget(&window, &window);
        box->setWindowModality(Qt::NonModal);
        box->setText(QString::fromUtf8(panel_strings::WARNING_TEXT).arg(i + 1));
        box->setWindowTitle(QString::fromUtf8(panel_strings::WARNING_TITLE));
        box->setStandardButtons(QMessageBox::Ok);
        boxes.push_back(box);
    }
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
