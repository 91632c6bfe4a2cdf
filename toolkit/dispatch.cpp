#include "toolkit/dispatch.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace toolkit {

namespace {

bool failed = false;

// Reports the failure and asks the event loop to end with a failing status. Other
// events still delivered while the report is open find hasFailed() set and do nothing.
void reportFailure(const char* what) noexcept {
    failed = true;
    std::fprintf(stderr, "quorvel-example: runtime error: %s\n", what);
    std::fflush(stderr);
    try {
        QMessageBox::critical(QApplication::activeWindow(), QStringLiteral("Quorvel Example"),
                              QStringLiteral("Run-time error: %1").arg(QString::fromUtf8(what)));
    } catch (...) {
        // The report on stderr stands; the program ends either way.
    }
    QCoreApplication::exit(EXIT_FAILURE);
}

} // namespace

void dispatch(const std::function<void()>& handler) noexcept {
    if (failed)
        return;
    try {
        handler();
    } catch (const std::exception& error) {
        reportFailure(error.what());
    } catch (...) {
        reportFailure("unknown error");
    }
}

bool hasFailed() noexcept {
    return failed;
}

} // namespace toolkit
