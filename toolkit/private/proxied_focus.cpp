#include "toolkit/private/proxied_focus.h"

#include "toolkit/private/atspi_signal.h"
#include "toolkit/private/qt_policy.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace toolkit {

namespace {

// The widgets that report the focus of the one given, as their focus proxy.
QList<QWidget*> proxiedBy(QWidget* widget) {
    QList<QWidget*> proxied;
    const QList<QWidget*> children = widget->findChildren<QWidget*>();
    for (QWidget* child : children) {
        if (child->focusProxy() == widget)
            proxied << child;
    }
    return proxied;
}

} // namespace

ProxiedFocus::ProxiedFocus(Forward forward, QObject* parent)
    : QObject(parent)
    , forward_(forward) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old)
            left(old);
        // Qt tells the bridge of the new focus after this signal, in the same call
        // (QWidget::setFocus()): the field's focus goes after it, from the event loop.
        if (now)
            QMetaObject::invokeMethod(
                this, [this, widget = QPointer<QWidget>(now)] { entered(widget); },
                Qt::QueuedConnection);
    });
}

// The widgets that report the focus of the one that lost it are told they lost it too.
void ProxiedFocus::left(QWidget* old) {
    const QList<QWidget*> proxied = proxiedBy(old);
    for (QWidget* child : proxied)
        tell(child, false);
}

// Those of the one that took it are told they have it again, once its own focus is told.
void ProxiedFocus::entered(QWidget* widget) {
    if (!widget || !widget->hasFocus())
        return;
    const QList<QWidget*> proxied = proxiedBy(widget);
    for (QWidget* child : proxied)
        tell(child, true);
}

void ProxiedFocus::tell(QWidget* proxied, bool focused) {
    if constexpr (qt_policy::SendProxiedFocusChange) {
        AtSpiSignal::send(QAccessible::queryAccessibleInterface(proxied),
                          QStringLiteral("StateChanged"), QStringLiteral("focused"),
                          focused ? 1 : 0, 0);
    } else {
        // The bridge reads the field's focused state itself: it follows its list's.
        QAccessible::State focus;
        focus.focused = true;
        QAccessibleStateChangeEvent change(proxied, focus);
        forward_(&change);
    }
}

} // namespace toolkit
