/*
 * Watches paint events across the application and accumulates those of one window until they are
 * taken. Taking the region and taking the names each reset only their own record, so a fresh start
 * needs both calls.
 */
#include "paint_recorder.h"

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include <utility>

PaintRecorder::PaintRecorder(QWidget* window)
    : QObject(window)
    , window_(window) {
    qApp->installEventFilter(this);
}

QRegion PaintRecorder::takeRegion() {
    return std::exchange(region_, {});
}

QStringList PaintRecorder::takePainted() {
    return std::exchange(painted_, {});
}

bool PaintRecorder::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Paint)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != window_)
        return false;
    const QRegion painted = static_cast<QPaintEvent*>(event)->region();
    // Event regions are in the widget's own coordinates: a repaint at (0, 0) of a child at (16,
    // 40) is recorded at (16, 40).
    region_ += painted.translated(widget->mapTo(window_, QPoint(0, 0)));
    painted_ << (widget->objectName().isEmpty()
                     ? QString::fromLatin1(widget->metaObject()->className())
                     : widget->objectName());
    return false;
}

// A region's rectangles never overlap, so no pixel counts twice.
long long areaOf(const QRegion& region) {
    long long area = 0;
    for (const QRect& rect : region)
        area += (long long)rect.width() * rect.height();
    return area;
}
