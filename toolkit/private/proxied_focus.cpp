#include "toolkit/private/proxied_focus.h"

#include "toolkit/private/atspi_signal.h"
#include "toolkit/private/qt_policy.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

namespace toolkit {

ProxiedFocus::ProxiedFocus(Forward forward, QObject* parent)
    : QObject(parent)
    , forward_(forward) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget*) {
        if (old)
            left(old);
    });
}

// The widgets that report the focus of the one that lost it are told they lost it too.
void ProxiedFocus::left(QWidget* old) {
    const QList<QWidget*> children = old->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->focusProxy() != old)
            continue;
        if constexpr (qt_policy::SendProxiedFocusLoss) {
            AtSpiSignal::send(QAccessible::queryAccessibleInterface(child),
                              QStringLiteral("StateChanged"), QStringLiteral("focused"), 0, 0);
        } else {
            QAccessible::State focus;
            focus.focused = true;
            QAccessibleStateChangeEvent change(child, focus);
            forward_(&change);
        }
    }
}

} // namespace toolkit
