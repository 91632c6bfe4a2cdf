// A failure inside a handler is reported and ends the program with a failing status;
// it never crosses the event loop and nothing carries on after it.
#include "test_main.h"

#include <QProcess>
#include <QTest>

class FailureTest : public QObject {
    Q_OBJECT

private slots:
    void failureIsReportedAndEndsTheProgram_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("error");
        QTest::newRow("vanished control") << "vanished-control"
                                          << "control 'Label5' no longer exists (set background)";
        QTest::newRow("floating-point fault in the pour tick")
            << "pour-fault"
            << "floating-point invalid operation in adding to the drain bar height";
    }

    void failureIsReportedAndEndsTheProgram() {
        QFETCH(QString, mode);
        QFETCH(QString, error);
        QProcess child;
        child.start(QStringLiteral(FAILING_HANDLER), {mode});
        QVERIFY(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        const QString err = QString::fromUtf8(child.readAllStandardError());

        QCOMPARE(child.exitStatus(), QProcess::NormalExit); // ended, not crashed
        QVERIFY(child.exitCode() != 0);
        QVERIFY2(err.contains("quorvel-example: runtime error: " + error), qPrintable(err));
        QVERIFY2(out.contains("report: Run-time error: " + error), qPrintable(out));
        QVERIFY2(out.count("report:") == 1, qPrintable(out));
    }
};

QUORVEL_TEST_MAIN(FailureTest)
#include "test_failure.moc"
