#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <vector>

// Records one serving of a tap from outside: the moment of every tick of its pour timer
// and the moment its expiry warning is shown, from the events the two receive, and
// calls back once the warning is shown.
class PourRecorder : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    PourRecorder(QObject* timer, QObject* warning, std::function<void()> onExpired);

    const std::vector<Clock::time_point>& ticks() const { return ticks_; }
    Clock::time_point warningShown() const { return warningShown_; }
    bool hasExpired() const { return expired_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QObject* timer_;
    QObject* warning_;
    std::function<void()> onExpired_;
    std::vector<Clock::time_point> ticks_;
    Clock::time_point warningShown_;
    bool expired_ = false;
};
