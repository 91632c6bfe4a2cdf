// A program that fails inside an event handler, as the panel would: run by
// test_failure, which checks how the failure is reported and that the program ends.
//
//   failing_handler vanished-control   a click's command meets a control that no longer exists
//   failing_handler pour-fault         the pour tick meeting a floating-point fault
//   failing_handler load-fault         Load meets a quantity list that no longer exists
//   failing_handler tick-fault         the pour tick meets a remaining box that no longer exists
//   failing_handler dismissal-fault    dismissing the expiry warning meets an on/off button
//                                      that no longer exists
//   failing_handler held-report        as tick-fault, while tap 2 pours; the report is held
//                                      open for half a second, and what the panel shows
//                                      is printed as it opens and as it is answered
#include "window/form1.h"

#include "toolkit/application.h"
#include "toolkit/dispatch.h"
#include "toolkit/label.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>

namespace {

// Plays the user: whenever a message box is open, hands it to `answer`.
void watchMessageBoxes(std::function<void(QMessageBox*)> answer) {
    auto* watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, [answer = std::move(answer)] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (box && box->isVisible())
                answer(box);
        }
    });
    watcher->start(20);
}

// Prints the text of the error report once it opens, then presses OK.
void answerTheReport(QMessageBox* box) {
    if (box->icon() != QMessageBox::Critical)
        return;
    std::printf("report: %s\n", qPrintable(box->text()));
    std::fflush(stdout);
    box->accept();
}

// Holds the error report open for half a second, as a user reading it would, while the
// timers go on; prints what `look` sees as the report opens and as it is answered.
void holdTheReport(QMessageBox* box, const std::function<QString()>& look) {
    static constexpr qint64 HoldMs = 500;
    static QElapsedTimer clock;
    if (box->icon() != QMessageBox::Critical)
        return;
    if (!clock.isValid())
        clock.start();
    const QVariant openedAt = box->property("openedAt");
    if (!openedAt.isValid()) {
        std::printf("report: %s\n", qPrintable(box->text()));
        std::printf("as the report opened: %s\n", qPrintable(look()));
        std::fflush(stdout);
        box->setProperty("openedAt", clock.elapsed());
    } else if (clock.elapsed() - openedAt.toLongLong() >= HoldMs) {
        std::printf("as the report was answered: %s\n", qPrintable(look()));
        std::fflush(stdout);
        box->accept();
    }
}

void deleteNative(toolkit::Control& control) {
    delete control.nativeWidget();
}

} // namespace

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    if (argc < 2)
        return 2;
    const auto mode = [&](const char* name) { return std::strcmp(argv[1], name) == 0; };
    std::optional<window::Form1> form1;
    toolkit::dispatch([&] { form1.emplace(); });
    window::TapGroup& tap1 = form1->group(tap::TapId::Tap1);
    tap::TapPanel& panel1 = form1->live(tap::TapId::Tap1).panel();

    window::TapGroup& tap2 = form1->group(tap::TapId::Tap2);
    // What a user sees move while a tap pours; tap 1's remaining box is gone in the one
    // mode that looks.
    const auto look = [&] {
        return QStringLiteral("tap 1 bar %1, tap 2 bar %2, tap 2 remaining '%3'")
            .arg(double(tap1.drainBar().height()))
            .arg(double(tap2.drainBar().height()))
            .arg(qobject_cast<QLineEdit*>(tap2.remainingBox().nativeWidget())->text());
    };

    if (mode("held-report"))
        watchMessageBoxes([&](QMessageBox* box) { holdTheReport(box, look); });
    else
        watchMessageBoxes(answerTheReport);
    if (mode("load-fault"))
        deleteNative(form1->group(tap::TapId::Tap2).quantityList());
    toolkit::dispatch([&] { form1->show(); });

    if (mode("vanished-control")) {
        deleteNative(tap1.indicator());
        QTimer::singleShot(0, [&] {
            // A click on Enable now touches the vanished indicator.
            toolkit::dispatch([&] { panel1.EnableTap(); });
        });
    } else if (mode("pour-fault")) {
        tap1.drainBar().setHeight(std::numeric_limits<float>::signaling_NaN());
        // Turn the tap on; the real timer delivers the faulting tick.
        panel1.ToggleTap();
    } else if (mode("tick-fault")) {
        deleteNative(tap1.remainingBox());
        panel1.ToggleTap();
    } else if (mode("dismissal-fault")) {
        // One tick short of expiry: the first real tick opens the warning. The user's OK
        // then finds the on/off button gone.
        tap1.drainBar().setHeight(4915.0f);
        panel1.ToggleTap();
        watchMessageBoxes([&](QMessageBox* box) {
            if (box->icon() != QMessageBox::Warning)
                return;
            deleteNative(tap1.onOffButton());
            box->accept();
        });
    } else if (mode("held-report")) {
        // Tap 2 pours on its real timer; a moment later tap 1 fails in its first tick.
        form1->live(tap::TapId::Tap2).panel().ToggleTap();
        std::printf("at start: %s\n", qPrintable(look()));
        QTimer::singleShot(350, [&] {
            deleteNative(tap1.remainingBox());
            panel1.ToggleTap();
        });
    } else if (!mode("load-fault")) {
        return 2;
    }
    const int status = application.run();
    std::printf("handlers after the failure: %s\n", toolkit::hasFailed() ? "none" : "ran");
    return status;
}
