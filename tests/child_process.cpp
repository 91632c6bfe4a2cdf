/*
 * Runs a program until it ends or its time is up, collects its exit data and output, and searches
 * such output for sanitizer reports.
 */
#include "child_process.h"

#include <QRegularExpression>

namespace {
// Long enough for a slow machine under the sanitizers; a program still running by then
// hangs.
constexpr int AllowedMs = 60000;
} // namespace

ChildRun runChild(const QString& program, const QStringList& arguments,
                  const QProcessEnvironment& environment) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.start(program, arguments);
    ChildRun run;
    run.ended = child.waitForFinished(AllowedMs);
    if (!run.ended) {
        child.kill();
        // Waits for the killed process to go, so that the exit status and output read below are
        // final; ended stays false.
        child.waitForFinished();
    }
    run.exitStatus = child.exitStatus();
    run.exitCode = child.exitCode();
    run.out = QString::fromUtf8(child.readAllStandardOutput());
    run.err = QString::fromUtf8(child.readAllStandardError());
    return run;
}

bool hasSanitizerReport(const QString& err) {
    static const QRegularExpression report(
        QStringLiteral("(ERROR|WARNING|SUMMARY): \\w+Sanitizer"));
    return err.contains(report);
}
