// Pour timing on the real timers: from the start-up state, a Click turns a tap on and the
// serving runs until its expiry warning is shown, first with tap 1 alone and then with
// both taps turned on together. Each serving starts from a freshly built window.
//
// usage: pour_timing [--servings N]      (under a real X server)
#include "panel.h"
#include "pour_recorder.h"
#include "stats.h"

#include "toolkit/application.h"

#include <QEventLoop>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = PourRecorder::Clock;
using Ms = std::chrono::duration<double, std::milli>;

constexpr Ms TickInterval{100};
constexpr int ServingTicks = 50; // from the start-up state's drain bar of 15 to 5015
// How long a serving of 5 seconds may take before the run gives up on it: long enough for
// a machine so busy that its ticks come late, which is what the figures are to show.
constexpr auto ServingTimeout = std::chrono::seconds(60);

// What one serving measured, in milliseconds.
struct Serving {
    double total = 0;       // from the Click to the warning
    double meanTick = 0;    // from the Click to the expiring tick, per tick
    double worstTick = 0;   // the longest wait for a tick, the first counted from the Click
    double drift = 0;       // how much later the expiring tick is than the first
    double warningWait = 0; // from the expiring tick to the warning
    double ticks = 0;
};

Serving measure(Clock::time_point click, const PourRecorder& recorder) {
    const std::vector<Clock::time_point>& ticks = recorder.ticks();
    Serving serving;
    serving.total = Ms(recorder.warningShown() - click).count();
    serving.ticks = double(ticks.size());
    Clock::time_point previous = click;
    for (Clock::time_point tick : ticks) {
        serving.worstTick = std::max(serving.worstTick, Ms(tick - previous).count());
        previous = tick;
    }
    const auto lateness = [&](std::size_t k) {
        return Ms(ticks[k - 1] - click).count() - double(k) * TickInterval.count();
    };
    serving.meanTick = Ms(ticks.back() - click).count() / double(ticks.size());
    serving.drift = lateness(ticks.size()) - lateness(1);
    serving.warningWait = Ms(recorder.warningShown() - ticks.back()).count();
    return serving;
}

QTimer* pourTimer(const Panel& panel, int tap) {
    return panel.timer(QStringLiteral("Timer%1").arg(tap));
}

QMessageBox* warning(const Panel& panel, int tap) {
    return panel.find<QMessageBox>(QStringLiteral("ExpiryWarning%1").arg(tap));
}

// Turns the taps on one after the other, as fast as two Clicks go, and waits for every
// warning in an event loop of its own, as the program's would run; returns one serving
// per tap.
std::vector<Serving> pour(const std::vector<int>& taps) {
    Panel panel;
    // What the window does once it shows settles, as before a user's first Click.
    QTest::qWait(300);
    QEventLoop loop;
    std::vector<PourRecorder*> recorders;
    const auto quitOnceAllExpired = [&loop, &recorders] {
        for (const PourRecorder* recorder : recorders) {
            if (!recorder->hasExpired())
                return;
        }
        loop.quit();
    };
    // Each recorder belongs to its tap's timer and goes with the window.
    for (int tap : taps)
        recorders.push_back(
            new PourRecorder(pourTimer(panel, tap), warning(panel, tap), quitOnceAllExpired));
    std::vector<Clock::time_point> clicks;
    for (int tap : taps) {
        clicks.push_back(Clock::now());
        panel.click(QStringLiteral("TapOnOff%1").arg(tap));
    }
    QTimer::singleShot(ServingTimeout, &loop, &QEventLoop::quit);
    loop.exec();
    std::vector<Serving> servings;
    for (std::size_t i = 0; i < taps.size(); ++i) {
        if (!recorders[i]->hasExpired())
            throw std::runtime_error("a serving did not expire");
        if (recorders[i]->ticks().size() != ServingTicks)
            throw std::runtime_error("a serving took " +
                                     std::to_string(recorders[i]->ticks().size()) + " ticks");
        servings.push_back(measure(clicks[i], *recorders[i]));
    }
    return servings;
}

struct Column {
    const char* heading;
    std::vector<Serving> servings;

    std::vector<double> figure(double Serving::*field) const {
        std::vector<double> values;
        for (const Serving& serving : servings)
            values.push_back(serving.*field);
        return values;
    }
};

void printRow(const char* figure, const std::vector<Column>& columns, double Serving::*field,
              const char* format, const char* goal) {
    std::printf("| %s |", figure);
    for (const Column& column : columns) {
        const Spread s = spread(column.figure(field));
        std::printf(" ");
        std::printf(format, s.median, s.min, s.max);
        std::printf(" |");
    }
    std::printf(" %s |\n", goal);
}

int servingsFrom(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--servings") == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return 5;
}

} // namespace

int main(int argc, char** argv) {
    toolkit::Application application(argc, argv);
    const int count = servingsFrom(argc, argv);
    try {
        std::vector<Column> columns{{"tap 1 alone", {}}, {"both: tap 1", {}}, {"both: tap 2", {}}};
        for (int round = 0; round < count; ++round) {
            columns[0].servings.push_back(pour({1}).front());
            const std::vector<Serving> both = pour({1, 2});
            columns[1].servings.push_back(both[0]);
            columns[2].servings.push_back(both[1]);
        }
        std::printf("Pour timing: a serving from the start-up state on the real timers, from the "
                    "Click on the on/off button to the expiry warning; median [range] of %d "
                    "servings each.\n\n",
                    count);
        std::printf("| figure |");
        for (const Column& column : columns)
            std::printf(" %s |", column.heading);
        std::printf(" goal |\n|---|---:|---:|---:|---|\n");
        printRow("Click to warning", columns, &Serving::total, "%.1f ms [%.1f, %.1f]",
                 "5000 ms within 5 ms");
        printRow("ticks", columns, &Serving::ticks, "%.0f [%.0f, %.0f]", "50");
        printRow("mean tick interval", columns, &Serving::meanTick, "%.3f ms [%.3f, %.3f]",
                 "100 ms");
        printRow("worst tick interval", columns, &Serving::worstTick, "%.2f ms [%.2f, %.2f]", "");
        printRow("drift, tick 50 against tick 1", columns, &Serving::drift,
                 "%+.2f ms [%+.2f, %+.2f]", "");
        printRow("expiring tick to warning", columns, &Serving::warningWait, "%.2f ms [%.2f, %.2f]",
                 "");
        std::printf("\n");
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pour_timing: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
