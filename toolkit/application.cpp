#include "toolkit/application.h"

#include "toolkit/dispatch.h"
#include "toolkit/private/accessibility_relay.h"
#include "toolkit/private/accessible_factory.h"

#include <QAccessible>
#include <QApplication>
#include <QFont>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <cstdlib>

namespace toolkit {

namespace {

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

} // namespace

Application::Application(int& argc, char** argv)
    // Fontconfig reads its configuration files and font caches the first time the font
    // database is used, about a millisecond and a half spent on the disk and in parsing;
    // it has no need of the window system, so it overlaps with Qt connecting to it.
    : fontConfiguration_([] { FcInit(); })
    , app_(std::make_unique<QApplication>(argc, argv)) {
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

Application::~Application() = default;

int Application::run() {
    if (hasFailed())
        return EXIT_FAILURE;
    const int status = app_->exec();
    return hasFailed() ? EXIT_FAILURE : status;
}

} // namespace toolkit
