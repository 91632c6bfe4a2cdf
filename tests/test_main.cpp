#include "test_main.h"

#include "toolkit/application.h"
#include "toolkit/private/accessibility_relay.h"

#include <QTest>

#include <cstdio>
#include <cstdlib>

int runTests(QObject& tests, int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::Application application(argc, argv);
    int failed = QTest::qExec(&tests, argc, argv);
    // Qt hands accessibility events to one handler only. A test that installs its own,
    // as Qt Test's accessibility helper does, takes them from the program's relay, and
    // every test after it would check a program that screen readers never see.
    if (!toolkit::AccessibilityRelay::isInPlace()) {
        std::fprintf(stderr, "FAIL: a test took Qt's accessibility update handler from the "
                             "program's relay and did not put it back\n");
        failed = failed ? failed : 1;
    }
    // On Wayland the application ends the process as it goes, with the status of the event
    // loop it ran (qt_policy::EndBeforeWaylandTeardown), and tests run none: a failing run
    // ends here instead, before that, with its own status.
    if (failed) {
        std::fflush(nullptr);
        std::_Exit(failed);
    }
    return 0;
}
