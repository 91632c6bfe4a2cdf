#include "test_main.h"

#include "toolkit/application.h"

#include <QTest>

int runTests(QObject& tests, int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    toolkit::Application application(argc, argv);
    return QTest::qExec(&tests, argc, argv);
}
