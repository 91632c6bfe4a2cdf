#include "toolkit/application.h"

#include "toolkit/dispatch.h"

#include <QApplication>
#include <QFont>

#include <cstdlib>

namespace toolkit {

Application::Application(int& argc, char** argv)
    : app_(std::make_unique<QApplication>(argc, argv)) {
    QApplication::setApplicationName(QStringLiteral("Quorvel Example"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quorvel Example"));
    QApplication::setDesktopFileName(QStringLiteral("quorvel-example"));
    // The window's tables name classic Windows faces. Liberation Sans shares Arial's
    // metrics, so text takes the room it was laid out for; it also stands in for the
    // classic dialog face.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
}

Application::~Application() = default;

int Application::run() {
    if (hasFailed())
        return EXIT_FAILURE;
    const int status = app_->exec();
    return hasFailed() ? EXIT_FAILURE : status;
}

} // namespace toolkit
