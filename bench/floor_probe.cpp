// The floor of what any panel pays to start: a plain window of the panel's client size
// showing one line of text in the default font, so that it loads the font database and
// the style as the panel does, and nothing more. Built twice: as floor_probe, which
// reports its own first paint, and as floor_window, without the probe, for measuring from
// outside (first_paint_preload.cpp) as the binary that ships is measured.
#include "probe.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    [[maybe_unused]] const ProbeMode mode = probeMode(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.setFixedSize(659, 589); // the panel's client area: 9885 x 8835 twips
    QLabel line(QStringLiteral("One line of text in the default font"), &window);
    line.move(16, 16);
#ifndef QUORVEL_FLOOR_WITHOUT_PROBE
    reportFirstPaint(&window, mode);
#endif
    window.show();
    return application.exec();
}
