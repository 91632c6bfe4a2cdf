#pragma once

#include "toolkit/container.h"

#include <chrono>
#include <functional>
#include <string>

namespace toolkit {

struct TimerOptions {
    std::chrono::milliseconds interval{0};
    bool running = false;
};

// An invisible periodic timer. Once started it ticks every interval, the first tick one
// full interval after the start; starting a running timer starts it afresh, and stopping
// a stopped timer changes nothing. Ticks arrive on the user-interface thread.
class Timer : public Control {
public:
    Timer(Container& owner, std::string name, const TimerOptions& options);

    void start();
    void stop();
    bool isRunning() const;
    std::chrono::milliseconds interval() const;

    // Runs the handler, through the dispatch point, on every tick.
    void onTick(std::function<void()> handler);
};

} // namespace toolkit
