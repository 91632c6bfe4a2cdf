/*
 * Timestamps one timer's ticks until a warning widget is shown, then calls back once and ignores
 * later events.
 */
#include "pour_recorder.h"

#include <QEvent>

PourRecorder::PourRecorder(QObject* timer, QObject* warning, std::function<void()> onExpired)
    : QObject(timer)
    , timer_(timer)
    , warning_(warning)
    , onExpired_(std::move(onExpired)) {
    timer_->installEventFilter(this);
    warning_->installEventFilter(this);
}

bool PourRecorder::eventFilter(QObject* watched, QEvent* event) {
    // Ticks that arrive while the warning is open belong to no serving.
    if (expired_)
        return false;
    if (watched == timer_ && event->type() == QEvent::Timer)
        ticks_.push_back(Clock::now());
    else if (watched == warning_ && event->type() == QEvent::Show) {
        warningShown_ = Clock::now();
        // Set before the callback, which may ask hasExpired(), as the one in pour_timing.cpp does
        // to decide whether to quit its loop.
        expired_ = true;
        onExpired_();
    }
    return false;
}
