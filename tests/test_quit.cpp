// Quitting the application, as a desktop session does at logout, ends the panel at
// once with status 0, also while taps pour and their expiry warnings are open.
#include "child_process.h"
#include "test_main.h"

#include <QTest>

class QuitTest : public QObject {
    Q_OBJECT

private slots:
    void quitEndsTheProgram_data() {
        QTest::addColumn<int>("warnings");
        QTest::newRow("both taps pouring") << 0;
        QTest::newRow("one warning open") << 1;
        QTest::newRow("both warnings open") << 2;
    }

    void quitEndsTheProgram() {
        QFETCH(int, warnings);
        const ChildRun child =
            runChild(QStringLiteral(QUITTING_PANEL), {QString::number(warnings)});

        QVERIFY2(child.ended, "the panel did not end when asked to quit");
        QVERIFY2(child.out.contains(QStringLiteral("quitting with %1 warnings open").arg(warnings)),
                 qPrintable(child.out));
        QVERIFY2(child.out.contains("event loop ended with status 0"), qPrintable(child.out));
        QCOMPARE(child.exitStatus, QProcess::NormalExit);
        QCOMPARE(child.exitCode, 0);
        QVERIFY2(!hasSanitizerReport(child.err), qPrintable(child.err));
    }
};

QUORVEL_TEST_MAIN(QuitTest)
#include "test_quit.moc"
