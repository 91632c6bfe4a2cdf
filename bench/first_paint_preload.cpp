// The first-paint probe from outside a program: loaded into any Qt Widgets program with
// LD_PRELOAD, it reports the program's first complete paint as the probes do (probe.h)
// and ends the program there, so that the binary that ships is measured as it is.
// Started with the argument "idle", as the benchmark starts its probes, it keeps the
// program running after the report; the panel takes no command line and ignores it.
//
// QUORVEL_PROBE_END chooses the moment reported:
// - unset or "paint": the end of the event that painted the window and flushed it, as
//   the probes built into bench/ report it;
// - "idle": the first time the event loop waits after that, when the work the program
//   queued behind its first paint (the panel's window icon) is done too.
//
// It takes the place of QApplication::exec, which such a program calls once its first
// window is shown and before that window can be painted: it watches the window that is
// shown, then runs Qt's own exec.
#include "first_paint.h"
#include "probe.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool idleMode() {
    const QStringList arguments = QCoreApplication::arguments();
    return arguments.size() > 1 && arguments.at(1) == QLatin1String("idle");
}

// Reports once the event loop first waits after the window's first paint.
void reportWhenIdle(QWidget* window, bool stay) {
    new FirstPaint(window, [window, stay](int painted) {
        auto* dispatcher = QAbstractEventDispatcher::instance();
        auto* once = new QObject(window);
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, once,
                         [once, painted, stay] {
                             printReport(painted);
                             if (!stay)
                                 std::_Exit(EXIT_SUCCESS);
                             once->deleteLater();
                         });
    });
}

} // namespace

int QApplication::exec() {
    using Exec = int (*)();
    static const auto qtExec = reinterpret_cast<Exec>(dlsym(RTLD_NEXT, "_ZN12QApplication4execEv"));
    if (!qtExec) {
        std::fprintf(stderr, "first_paint_preload: no QApplication::exec to run\n");
        std::_Exit(EXIT_FAILURE);
    }
    const bool idle = idleMode();
    const QByteArray end = qgetenv("QUORVEL_PROBE_END");
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (end == "idle")
            reportWhenIdle(window, idle);
        else
            reportFirstPaint(window, idle ? ProbeMode::Idle : ProbeMode::Paint);
        break;
    }
    return qtExec();
}
