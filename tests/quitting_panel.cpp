// The panel as the program starts it, asked to quit while its expiry warnings are open,
// as a desktop session does at logout: run by test_quit, which checks that it ends at
// once with status 0.
//
//   quitting_panel WARNINGS   WARNINGS (0, 1 or 2) taps expire first; 0 quits while
//                             both taps pour
#include "pour_to_last_tick.h"

#include "window/form1.h"

#include "toolkit/application.h"
#include "toolkit/dispatch.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

int openWarnings() {
    int open = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(window);
        open += box && box->isVisible();
    }
    return open;
}

} // namespace

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    if (argc < 2)
        return 2;
    const int warnings = std::atoi(argv[1]);
    std::optional<window::Form1> form1;
    toolkit::dispatch([&] {
        form1.emplace();
        form1->show();
    });

    pourToLastTick(*form1, warnings);
    QTimer quitter;
    QObject::connect(&quitter, &QTimer::timeout, [&] {
        if (openWarnings() < warnings)
            return;
        quitter.stop();
        std::printf("quitting with %d warnings open\n", openWarnings());
        std::fflush(stdout);
        QCoreApplication::quit();
    });
    quitter.start(warnings == 0 ? 350 : 20);
    const int status = application.run();
    std::printf("event loop ended with status %d\n", status);
    return status;
}
