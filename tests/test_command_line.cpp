// The program's own options answer without a display, a start where no display can be
// opened ends with one line and a failing status, and Qt's options still reach Qt.
#include "child_process.h"
#include "test_main.h"

#include <QFile>
#include <QTest>

namespace {

// The environment of a terminal with no desktop: no display of either kind, and no
// platform chosen.
QProcessEnvironment withoutDisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(variable));
    return environment;
}

const QString Program = QStringLiteral(PANEL_EXECUTABLE);

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void ownOptionsAnswerWithoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("printed"); // the first line
        const QString usage =
            QStringLiteral("Usage: quorvel-example [--help] [--version] [Qt options]");
        const QString version = QStringLiteral("quorvel-example " QUORVEL_VERSION);
        QTest::newRow("--help") << QStringList{"--help"} << usage;
        QTest::newRow("--version") << QStringList{"--version"} << version;
        QTest::newRow("--version after Qt options")
            << QStringList{"-reverse", "-platform", "xcb", "--version"} << version;
        QTest::newRow("--help before --version") << QStringList{"--help", "--version"} << usage;
    }

    void ownOptionsAnswerWithoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, printed);
        const ChildRun child = runChild(Program, arguments, withoutDisplay());
        QVERIFY2(child.ended, qPrintable(child.err));
        QCOMPARE(child.exitStatus, QProcess::NormalExit);
        QCOMPARE(child.exitCode, 0);
        QCOMPARE(child.out.section(u'\n', 0, 0), printed);
        QVERIFY2(child.err.isEmpty(), qPrintable(child.err));
    }

    // The usage and the manual page name the same options; the page writes each dash as
    // roff's \-.
    void usageAndManualPageNameEveryOption() {
        const ChildRun child = runChild(Program, {"--help"}, withoutDisplay());
        QFile page(QStringLiteral(MANUAL_PAGE));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString manual = QString::fromUtf8(page.readAll());
        const QString options =
            manual.section(QStringLiteral(".SH OPTIONS"), 1).section(".SH", 0, 0);
        for (const QString option : {"--help", "--version", "-platform", "-reverse"}) {
            QVERIFY2(child.out.contains(option), qPrintable(option));
            QString roff = option;
            roff.replace(u'-', QStringLiteral("\\-"));
            QVERIFY2(options.contains(roff),
                     qPrintable(option + " is not in the manual's OPTIONS"));
        }
    }

    void noDisplayEndsWithOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("display"); // DISPLAY, or none
        QTest::newRow("no display named") << QStringList{} << QString();
        // A display number no server of the suite takes.
        QTest::newRow("a display nobody answers") << QStringList{} << QStringLiteral(":65000");
        // Qt takes -platform over the environment: told xcb, it does not fall back on the
        // offscreen platform the environment names, so the argument reached it.
        QTest::newRow("-platform xcb over the environment's offscreen")
            << QStringList{"-platform", "xcb"} << QString();
    }

    void noDisplayEndsWithOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, display);
        QProcessEnvironment environment = withoutDisplay();
        if (!display.isEmpty())
            environment.insert(QStringLiteral("DISPLAY"), display);
        if (arguments.contains(QStringLiteral("-platform")))
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        const ChildRun child = runChild(Program, arguments, environment);
        QVERIFY2(child.ended, qPrintable(child.err));
        QCOMPARE(child.exitStatus, QProcess::NormalExit); // not aborted, no core dump
        QCOMPARE(child.exitCode, 1);
        const QStringList lines = child.err.split(u'\n', Qt::SkipEmptyParts);
        QVERIFY2(lines.size() == 1, qPrintable(child.err));
        QVERIFY2(lines[0].startsWith("quorvel-example: no display could be opened"),
                 qPrintable(lines[0]));
        const QString named = display.isEmpty() ? QStringLiteral("DISPLAY unset")
                                                : QStringLiteral("DISPLAY=") + display;
        QVERIFY2(lines[0].contains(named), qPrintable(lines[0]));
        QVERIFY2(lines[0].contains("WAYLAND_DISPLAY unset"), qPrintable(lines[0]));
        QVERIFY2(child.out.isEmpty(), qPrintable(child.out));
    }
};

QUORVEL_TEST_MAIN(CommandLineTest)
#include "test_command_line.moc"
