/*
 * Presents a QTimer, owned by the container's native widget, as a Control; its timeouts reach the
 * handlers through dispatch().
 */
#include "toolkit/timer.h"

#include "toolkit/dispatch.h"

#include <QTimer>
#include <QWidget>

namespace toolkit {

namespace {

QTimer* makeTimer(Container& owner, const TimerOptions& options) {
    auto* timer = new QTimer(owner.nativeWidget("add timer"));
    // The default coarse timer may stretch an interval by 5%; a pour must keep time.
    timer->setTimerType(Qt::PreciseTimer);
    // Set before any start. At the default of 0 ms a running timer fires whenever the event loop
    // has worked through its pending events.
    timer->setInterval(options.interval);
    if (options.running)
        timer->start();
    return timer;
}

} // namespace

Timer::Timer(Container& owner, std::string name, const TimerOptions& options)
    : Control(makeTimer(owner, options), std::move(name)) {}

void Timer::start() {
    as<QTimer>("start timer")->start();
}

void Timer::stop() {
    as<QTimer>("stop timer")->stop();
}

bool Timer::isRunning() const {
    return as<QTimer>("read timer")->isActive();
}

std::chrono::milliseconds Timer::interval() const {
    return as<QTimer>("read timer")->intervalAsDuration();
}

void Timer::onTick(std::function<void()> handler) {
    auto* timer = as<QTimer>("connect tick");
    // The timer is also the context object, so the connection goes when it does. Connections add
    // up: after two calls, both handlers run on each tick, in the order connected.
    QObject::connect(timer, &QTimer::timeout, timer,
                     [handler = std::move(handler)] { dispatch(handler); });
}

} // namespace toolkit
