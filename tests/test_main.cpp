#include "test_main.h"

#include "toolkit/application.h"
#include "toolkit/private/accessibility_relay.h"

#include <QTest>

#include <cstdio>

int runTests(QObject& tests, int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::Application application(argc, argv);
    const int failed = QTest::qExec(&tests, argc, argv);
    // Qt hands accessibility events to one handler only. A test that installs its own,
    // as Qt Test's accessibility helper does, takes them from the program's relay, and
    // every test after it would check a program that screen readers never see.
    if (!toolkit::AccessibilityRelay::isInPlace()) {
        std::fprintf(stderr, "FAIL: a test took Qt's accessibility update handler from the "
                             "program's relay and did not put it back\n");
        return failed ? failed : 1;
    }
    return failed;
}
