// Start-up and idle cost of the panel against the floor program, measured from outside.
// Each start runs a probe in a fresh process: the time from just before it was spawned
// to the end of its first complete paint, and its peak resident memory by then. The
// panel and the floor alternate, one of each per run, so that both meet the same load.
// The idle cost runs both side by side, shown and untouched, and counts what they use.
//
// usage: startup_compare PANEL_PROBE FLOOR_PROBE [--runs N] [--idle-seconds S]
//                        [--idle-rounds R]
#include "child_process.h"
#include "process_usage.h"
#include "stats.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Options {
    std::string panel;
    std::string floor;
    int runs = 101;
    int idleSeconds = 10;
    int idleRounds = 3;
};

Options parse(int argc, char** argv) {
    Options options;
    std::vector<std::string> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--runs" && hasValue)
            options.runs = std::atoi(argv[++i]);
        else if (argument == "--idle-seconds" && hasValue)
            options.idleSeconds = std::atoi(argv[++i]);
        else if (argument == "--idle-rounds" && hasValue)
            options.idleRounds = std::atoi(argv[++i]);
        else
            programs.push_back(argument);
    }
    if (programs.size() != 2 || options.runs < 1 || options.idleSeconds < 1 ||
        options.idleRounds < 1)
        throw std::invalid_argument("usage: startup_compare PANEL_PROBE FLOOR_PROBE [--runs N] "
                                    "[--idle-seconds S] [--idle-rounds R]");
    options.panel = programs[0];
    options.floor = programs[1];
    return options;
}

struct FirstPaintReport {
    long long steadyNs = 0;
    int painted = 0;
    long peakKiB = 0;
    long long cpuNs = 0;
};

FirstPaintReport readReport(ChildProcess& child) {
    const std::string line = child.readLine();
    FirstPaintReport report;
    if (std::sscanf(line.c_str(), "first_paint_ns=%lld painted=%d peak_kib=%ld cpu_ns=%lld",
                    &report.steadyNs, &report.painted, &report.peakKiB, &report.cpuNs) != 4)
        throw std::runtime_error("probe reported '" + line + "'");
    return report;
}

struct Start {
    double ms = 0;
    double cpuMs = 0;
    double peakMiB = 0;
    int painted = 0;
};

Start startOnce(const std::string& probe) {
    ChildProcess child(probe, {"paint"});
    const FirstPaintReport report = readReport(child);
    const long long startedNs =
        std::chrono::nanoseconds(child.started().time_since_epoch()).count();
    Start start;
    start.ms = double(report.steadyNs - startedNs) / 1e6;
    start.cpuMs = double(report.cpuNs) / 1e6;
    start.painted = report.painted;
    start.peakMiB = double(report.peakKiB) / 1024;
    child.wait();
    return start;
}

struct Samples {
    std::vector<double> ms;
    std::vector<double> cpuMs;
    std::vector<double> peakMiB;
    int painted = 0;

    void add(const Start& start) {
        ms.push_back(start.ms);
        cpuMs.push_back(start.cpuMs);
        peakMiB.push_back(start.peakMiB);
        painted = start.painted;
    }
};

// "met" or by how much the ratio is over its goal.
std::string verdict(double ratio, double goal) {
    if (ratio <= goal)
        return "met";
    char text[48];
    std::snprintf(text, sizeof text, "missed by %.3fx", ratio - goal);
    return text;
}

void measureStartUp(const Options& options) {
    // One pair first, unrecorded, so that both find the libraries and the font cache
    // in memory.
    startOnce(options.panel);
    startOnce(options.floor);
    Samples panel;
    Samples floor;
    for (int run = 0; run < options.runs; ++run) {
        panel.add(startOnce(options.panel));
        floor.add(startOnce(options.floor));
    }
    const double panelMs = median(panel.ms);
    const double floorMs = median(floor.ms);
    const double panelCpu = median(panel.cpuMs);
    const double floorCpu = median(floor.cpuMs);
    const double panelMiB = median(panel.peakMiB);
    const double floorMiB = median(floor.peakMiB);
    std::printf("Start-up: median of %d runs each, panel and floor alternated; widgets painted "
                "in the first paint: panel %d, floor %d.\n\n",
                options.runs, panel.painted, floor.painted);
    std::printf("| figure | panel | floor | panel / floor | goal | |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
    std::printf(
        "| time to first complete paint | %.1f ms | %.1f ms | %.3fx | at most 1.05x | %s |\n",
        panelMs, floorMs, panelMs / floorMs, verdict(panelMs / floorMs, 1.05).c_str());
    std::printf("| processor time by then, all threads | %.1f ms | %.1f ms | %.3fx | | |\n",
                panelCpu, floorCpu, panelCpu / floorCpu);
    std::printf("| peak resident memory | %.1f MiB | %.1f MiB | %.3fx | at most 1.10x | %s |\n\n",
                panelMiB, floorMiB, panelMiB / floorMiB,
                verdict(panelMiB / floorMiB, 1.10).c_str());
}

struct IdleSamples {
    std::vector<double> switches;
    std::vector<double> cpuMs;

    void add(const ProcessUsage& before, const ProcessUsage& after) {
        switches.push_back(double(after.switches - before.switches));
        cpuMs.push_back(double(after.cpuNs - before.cpuNs) / 1e6);
    }
};

void measureIdle(const Options& options) {
    IdleSamples panel;
    IdleSamples floor;
    for (int round = 0; round < options.idleRounds; ++round) {
        ChildProcess panelChild(options.panel, {"idle"});
        ChildProcess floorChild(options.floor, {"idle"});
        readReport(panelChild);
        readReport(floorChild);
        // What the first paint set going settles before the count starts.
        std::this_thread::sleep_for(500ms);
        const ProcessUsage panelBefore = processUsage(panelChild.pid());
        const ProcessUsage floorBefore = processUsage(floorChild.pid());
        std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
        panel.add(panelBefore, processUsage(panelChild.pid()));
        floor.add(floorBefore, processUsage(floorChild.pid()));
        panelChild.terminate();
        floorChild.terminate();
        panelChild.wait();
        floorChild.wait();
    }
    const double panelSwitches = median(panel.switches);
    const double floorSwitches = median(floor.switches);
    std::printf("Idle: both taps Off, panel and floor shown side by side and left alone for %d s, "
                "all threads; median of %d rounds.\n\n",
                options.idleSeconds, options.idleRounds);
    std::printf("| figure | panel | floor | panel - floor | goal | |\n");
    std::printf("|---|---:|---:|---:|---|---|\n");
    std::printf(
        "| wake-ups (context switches) | %.0f | %.0f | %+.0f | 0 caused by the panel | %s |\n",
        panelSwitches, floorSwitches, panelSwitches - floorSwitches,
        panelSwitches <= floorSwitches ? "met" : "missed");
    std::printf("| CPU time | %.2f ms | %.2f ms | %+.2f ms | | |\n\n", median(panel.cpuMs),
                median(floor.cpuMs), median(panel.cpuMs) - median(floor.cpuMs));
}

} // namespace

int main(int argc, char** argv) {
    try {
        const Options options = parse(argc, argv);
        measureStartUp(options);
        measureIdle(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_compare: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
