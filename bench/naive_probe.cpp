// The naive panel (naive_window.h) as a start-up probe.
#include "naive_window.h"
#include "probe.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const ProbeMode mode = probeMode(argc, argv);
    QWidget window;
    buildNaiveWindow(window);
    reportFirstPaint(&window, mode);
    window.show();
    return application.exec();
}
