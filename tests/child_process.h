#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// A program of the suite run to its end as a process of its own, and what it printed.
struct ChildRun {
    bool ended = false; // within the time allowed
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

ChildRun
runChild(const QString& program, const QStringList& arguments,
         const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// Whether a sanitizer reported an error or a leak in what a program wrote to stderr.
bool hasSanitizerReport(const QString& err);
