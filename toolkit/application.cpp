#include "toolkit/application.h"

#include "toolkit/dispatch.h"
#include "toolkit/private/accessibility_relay.h"
#include "toolkit/private/accessible_factory.h"
#include "toolkit/private/platform.h"
#include "toolkit/private/qt_policy.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace toolkit {

namespace {

// Qt's messages while the application connects to the window system, held back until
// it is known whether it could.
std::vector<std::pair<QtMsgType, std::string>> heldMessages;
QtMessageHandler qtHandler = nullptr;

std::string describe(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value ? std::string(variable) + "=" + value : std::string(variable) + " unset";
}

// Where no window system answers, Qt warns about each platform it tried and then ends the
// program with a fatal message, which aborts it with a core dump. Told so, the program
// says in one line what it could not open and ends with a failing status instead.
void holdBack(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type != QtFatalMsg) {
        heldMessages.emplace_back(type, message.toStdString());
        return;
    }
    Q_UNUSED(context);
    std::fprintf(stderr, "quorvel-example: no display could be opened (%s, %s)\n",
                 describe("DISPLAY").c_str(), describe("WAYLAND_DISPLAY").c_str());
    // Nothing is left to tidy: the application object was never made.
    std::_Exit(EXIT_FAILURE);
}

std::unique_ptr<QApplication> connectToWindowSystem(int& argc, char** argv) {
    qtHandler = qInstallMessageHandler(holdBack);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(qtHandler);
    // Connected: Qt's warnings on the way were about platforms it went on to do without,
    // and are told as they would have been.
    for (const auto& [type, message] : std::exchange(heldMessages, {}))
        qt_message_output(type, QMessageLogContext(), QString::fromStdString(message));
    return application;
}

// The window is laid out control by control at fixed places and sizes, worked out with
// Fusion's margins, frames and arrows; another style's larger ones clip captions and
// hide the lists' text, and a fixed layout cannot make room for them. So the panel
// draws with Fusion whatever style is asked for, but in the colours the user chose: a
// style such as a dark one brings its own palette, and that palette is kept.
void keepFusion() {
    QStyle* asked = QApplication::style();
    if (asked->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0)
        return;
    // Every role of every group set explicitly, so the new style's palette does not
    // replace them. The window is inactive whenever a warning is in front of it, just
    // when its counts and lamps are read beside the warning, so it keeps its active
    // colours then: some styles dim an inactive window's text below what reads.
    const QPalette chosen = QApplication::palette();
    QPalette kept;
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const auto from = group == QPalette::Inactive ? QPalette::Active : group;
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto r = QPalette::ColorRole(role);
            if (r != QPalette::NoRole)
                kept.setBrush(group, r, chosen.brush(from, r));
        }
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QApplication::setPalette(kept);
}

// Qt's Wayland client may hang for good as the application is destroyed: one of its two
// event threads can stop with a read of the display still prepared, and the other then
// waits on that read in wl_display_read_events while the display's destructor waits for
// it (seen in about one close in fifty, every thread's stack in that wait; the releases
// it concerns: qt_policy::EndBeforeWaylandTeardown). By the time the application goes,
// every window of the program is gone and nothing is left to save, so on Wayland the
// process ends there with its status instead, as it would a moment later. A sanitizer
// build still looks for leaks first.
void endBeforeWaylandTeardown(int status) {
    if constexpr (!qt_policy::EndBeforeWaylandTeardown)
        return;
    if (!runsOnWayland())
        return;
    std::fflush(nullptr);
#if defined(__SANITIZE_ADDRESS__)
    __lsan_do_leak_check();
#endif
    std::_Exit(status);
}

} // namespace

Application::Application(int& argc, char** argv)
    // Fontconfig reads its configuration files and font caches the first time the font
    // database is used, about a millisecond and a half spent on the disk and in parsing;
    // it has no need of the window system, so it overlaps with Qt connecting to it.
    : fontConfiguration_([] { FcInit(); })
    , app_(connectToWindowSystem(argc, argv)) {
    fontConfiguration_.join();
    // A name but no display name: Qt appends a display name to every window title that
    // does not already end in it, so desktops showed "Expired Serving — Quorvel
    // Example" on the warnings. Without one, each window's title is exactly its
    // caption, and whatever asks for the display name gets this name instead.
    QApplication::setApplicationName(QStringLiteral("Quorvel Example"));
    QApplication::setDesktopFileName(QStringLiteral("quorvel-example"));
    // The window's tables name classic Windows faces, and its controls were laid out for
    // them. Liberation Sans shares Arial's metrics, so text takes the room it was laid out
    // for. It stands in for the classic dialog face as well, on purpose: that face is a
    // plain sans serif about as wide as Arial at its small sizes, while the system's
    // default sans serif is wider (DejaVu Sans sets "8 Litre" in 35 pixels to Liberation
    // Sans' 31) and would not fit the narrow lists; one face for both also keeps the
    // window of a piece.
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    keepFusion();
    QAccessible::installFactory(accessibleInterface);
    AccessibilityRelay::install();
}

Application::~Application() {
    endBeforeWaylandTeardown(status_);
}

int Application::run() {
    if (hasFailed())
        return status_ = EXIT_FAILURE;
    const int status = app_->exec();
    return status_ = hasFailed() ? EXIT_FAILURE : status;
}

} // namespace toolkit
