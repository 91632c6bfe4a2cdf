// A failure inside a handler is reported and ends the program with a failing status;
// it never crosses the event loop and nothing carries on after it.
#include "child_process.h"
#include "test_main.h"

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
        QTest::newRow("failing operation during Load")
            << "load-fault"
            << "control 'Combo2' no longer exists (append entry)";
        QTest::newRow("failing operation in the pour tick")
            << "tick-fault"
            << "control 'Text1' no longer exists (set text)";
        QTest::newRow("failing operation once the warning is dismissed")
            << "dismissal-fault"
            << "control 'TapOnOff1' no longer exists (set caption)";
    }

    void failureIsReportedAndEndsTheProgram() {
        QFETCH(QString, mode);
        QFETCH(QString, error);
        const ChildRun child = runChild(QStringLiteral(FAILING_HANDLER), {mode});

        QVERIFY2(child.ended, qPrintable(child.err));
        QCOMPARE(child.exitStatus, QProcess::NormalExit); // ended, not crashed
        QVERIFY(child.exitCode != 0);
        QVERIFY2(child.err.contains("quorvel-example: runtime error: " + error),
                 qPrintable(child.err));
        QVERIFY2(child.out.contains("report: Run-time error: " + error), qPrintable(child.out));
        QVERIFY2(child.out.count("report:") == 1, qPrintable(child.out));
        QVERIFY2(!hasSanitizerReport(child.err), qPrintable(child.err));
    }

    // While the report is open its event loop runs and the timers tick, and none of it
    // may reach a handler. Held open for half a second, the report sees the other tap,
    // which was pouring, stand still, and no second report opens.
    void noHandlerRunsOnceAFailureIsReported() {
        const ChildRun child = runChild(QStringLiteral(FAILING_HANDLER), {"held-report"});

        QVERIFY2(child.ended, qPrintable(child.err));
        QCOMPARE(child.exitStatus, QProcess::NormalExit);
        QVERIFY(child.exitCode != 0);
        QVERIFY2(child.out.count("report:") == 1, qPrintable(child.out));
        QVERIFY2(child.out.contains("report: Run-time error: control 'Text1' no longer exists"),
                 qPrintable(child.out));
        const QString atStart = printed(child.out, "at start");
        const QString opened = printed(child.out, "as the report opened");
        const QString answered = printed(child.out, "as the report was answered");
        QVERIFY2(!opened.isEmpty() && !answered.isEmpty(), qPrintable(child.out));
        QVERIFY2(opened != atStart, "tap 2 was not pouring when tap 1 failed");
        QCOMPARE(answered, opened);
        QVERIFY2(!hasSanitizerReport(child.err), qPrintable(child.err));
    }

private:
    // The text of the line that starts "what: ", or empty.
    static QString printed(const QString& out, const char* what) {
        const QString start = QLatin1String(what) + QLatin1String(": ");
        for (const QString& line : out.split(u'\n')) {
            if (line.startsWith(start))
                return line.mid(start.size());
        }
        return {};
    }
};

QUORVEL_TEST_MAIN(FailureTest)
#include "test_failure.moc"
