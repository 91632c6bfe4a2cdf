#include "toolkit/private/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace toolkit {

AfterFirstPaint::AfterFirstPaint(QWidget* window, QObject* context, std::function<void()> task)
    : QObject(context)
    , task_(std::move(task)) {
    window->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // The window is painted before its children, in one pass that ends with the
        // flush to the screen; a zero timer fires once that pass is over.
        QTimer::singleShot(0, this, [this] {
            task_();
            deleteLater();
        });
    }
    return false;
}

} // namespace toolkit
