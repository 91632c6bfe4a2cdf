// A program that fails inside an event handler, as the panel would: run by
// test_failure, which checks how the failure is reported and that the program ends.
//
//   failing_handler vanished-control   an operation on a control that no longer exists
//   failing_handler pour-fault         the pour tick meeting a floating-point fault
#include "window/form1.h"

#include "toolkit/application.h"
#include "toolkit/dispatch.h"
#include "toolkit/label.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>

namespace {

// Plays the user: prints the text of the error report once it opens, then presses OK.
void answerTheReport() {
    auto* watcher = new QTimer(qApp);
    QObject::connect(watcher, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->icon() != QMessageBox::Critical)
            return;
        std::printf("report: %s\n", qPrintable(box->text()));
        std::fflush(stdout);
        box->accept();
    });
    watcher->start(20);
}

} // namespace

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    if (argc < 2)
        return 2;
    answerTheReport();
    std::optional<window::Form1> form1;
    toolkit::dispatch([&] {
        form1.emplace();
        form1->show();
    });
    if (std::strcmp(argv[1], "vanished-control") == 0) {
        delete form1->group(tap::TapId::Tap1).indicator().nativeWidget();
        QTimer::singleShot(0, [&] {
            // A click on Enable now touches the vanished indicator.
            toolkit::dispatch([&] { form1->live(tap::TapId::Tap1).panel().EnableTap(); });
        });
    } else if (std::strcmp(argv[1], "pour-fault") == 0) {
        form1->group(tap::TapId::Tap1)
            .drainBar()
            .setHeight(std::numeric_limits<float>::signaling_NaN());
        // Turn the tap on; the real timer delivers the faulting tick.
        form1->live(tap::TapId::Tap1).panel().ToggleTap();
    } else {
        return 2;
    }
    const int status = application.run();
    std::printf("handlers after the failure: %s\n", toolkit::hasFailed() ? "none" : "ran");
    return status;
}
