#include "first_paint.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

FirstPaint::FirstPaint(QWidget* window, std::function<void(int)> onPainted)
    : QObject(window)
    , window_(window)
    , onPainted_(std::move(onPainted)) {
    // On the application, so that the children's paint events are seen as well.
    qApp->installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (done_ || event->type() != QEvent::Paint)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    ++painted_;
    // The window is painted first and its children after it, all within the event that
    // paints and flushes; a zero timer fires once that event is done.
    if (!pending_) {
        pending_ = true;
        QTimer::singleShot(0, this, [this] { finish(); });
    }
    return false;
}

void FirstPaint::finish() {
    done_ = true;
    qApp->removeEventFilter(this);
    onPainted_(painted_);
}
