// Start-up, memory and idle cost of the panel against the floor program (and, when given,
// a naive panel), measured from outside.
//
// Each start runs a probe in a fresh process: the time from just before it was spawned
// to the end of its first complete paint, its processor time and its peak resident
// memory by then. Every round starts each program once, and the order turns by one
// program from round to round (A B C, B C A, C A B, ...): in a fixed order each program
// would always follow the same one and meet the same state of the caches and the X
// server, which showed as a ratio several percent off. With --floor-twice the floor runs
// a second time in each round as a program of its own, a check on the method: it should
// read 1.00x against itself.
//
// Memory after start-up: the programs are started side by side, left to settle for one
// second after their first paint (the panel finishes its window icon and its warnings
// then) and their peak resident memory read from /proc.
//
// The idle cost runs panel and floor side by side, shown and untouched, and counts what
// they use.
//
// usage: startup_compare --panel PROBE --floor PROBE [--naive PROBE] [--floor-twice]
//                        [--runs N] [--settle-rounds N] [--idle-seconds S]
//                        [--idle-rounds R]
#include "child_process.h"
#include "process_usage.h"
#include "stats.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The goals, as ratios to the floor.
constexpr double FirstPaintGoal = 1.10;
constexpr double MemoryGoal = 1.08;
constexpr auto SettleTime = 1s;

struct Options {
    std::string panel;
    std::string floor;
    std::string naive;
    bool floorTwice = false;
    int runs = 121;
    int settleRounds = 11;
    int idleSeconds = 10;
    int idleRounds = 3;
};

const char* const Usage =
    "usage: startup_compare --panel PROBE --floor PROBE [--naive PROBE] [--floor-twice] "
    "[--runs N] [--settle-rounds N] [--idle-seconds S] [--idle-rounds R]";

// The whole of a count given on the command line: "12x", "1e3" or "" are refused, not
// read as 12, 1 or 0.
int count(const std::string& option, const char* text) {
    const std::string_view value(text);
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size() || number < 1)
        throw std::invalid_argument(option + " takes a whole number from 1 up, not '" +
                                    std::string(value) + "'");
    return number;
}

Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--floor-twice")
            options.floorTwice = true;
        else if (!hasValue)
            throw std::invalid_argument(Usage);
        else if (argument == "--panel")
            options.panel = argv[++i];
        else if (argument == "--floor")
            options.floor = argv[++i];
        else if (argument == "--naive")
            options.naive = argv[++i];
        else if (argument == "--runs")
            options.runs = count(argument, argv[++i]);
        else if (argument == "--settle-rounds")
            options.settleRounds = count(argument, argv[++i]);
        else if (argument == "--idle-seconds")
            options.idleSeconds = count(argument, argv[++i]);
        else if (argument == "--idle-rounds")
            options.idleRounds = count(argument, argv[++i]);
        else
            throw std::invalid_argument(Usage);
    }
    if (options.panel.empty() || options.floor.empty())
        throw std::invalid_argument(Usage);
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

// A running process's peak resident memory so far, in MiB.
double peakResidentMiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    }
    throw std::runtime_error("no peak memory for process " + std::to_string(pid));
}

// One program under test and everything measured of it, one value per round.
struct Program {
    std::string label;
    std::string path;
    std::vector<double> ms;
    std::vector<double> cpuMs;
    std::vector<double> peakMiB;
    std::vector<double> settledMiB;
    int painted = 0;

    void startOnce(bool record) {
        ChildProcess child(path, {"paint"});
        const FirstPaintReport report = readReport(child);
        const long long startedNs =
            std::chrono::nanoseconds(child.started().time_since_epoch()).count();
        child.wait();
        if (!record)
            return;
        ms.push_back(double(report.steadyNs - startedNs) / 1e6);
        cpuMs.push_back(double(report.cpuNs) / 1e6);
        peakMiB.push_back(double(report.peakKiB) / 1024);
        painted = report.painted;
    }
};

// The programs of one round, turned by `round` places.
std::vector<Program*> rotated(std::vector<Program>& programs, int round) {
    std::vector<Program*> order;
    for (std::size_t i = 0; i < programs.size(); ++i)
        order.push_back(&programs[(i + std::size_t(round)) % programs.size()]);
    return order;
}

void measureStartUp(std::vector<Program>& programs, int runs) {
    // One unrecorded round first, so that every program finds the libraries and the font
    // cache in memory.
    for (Program& program : programs)
        program.startOnce(false);
    for (int round = 0; round < runs; ++round) {
        for (Program* program : rotated(programs, round))
            program->startOnce(true);
    }
}

void measureSettled(std::vector<Program>& programs, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        std::vector<Program*> order = rotated(programs, round);
        std::vector<std::unique_ptr<ChildProcess>> children;
        for (Program* program : order)
            children.push_back(
                std::make_unique<ChildProcess>(program->path, std::vector<std::string>{"idle"}));
        for (auto& child : children)
            readReport(*child);
        std::this_thread::sleep_for(SettleTime);
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i]->settledMiB.push_back(peakResidentMiB(children[i]->pid()));
        for (auto& child : children)
            child->terminate();
        for (auto& child : children)
            child->wait();
    }
}

// The ratio of two samples taken round by round: each round's value over the floor's
// of the same round.
std::vector<double> roundRatios(const std::vector<double>& values, const std::vector<double>& by) {
    std::vector<double> ratios;
    for (std::size_t i = 0; i < values.size() && i < by.size(); ++i)
        ratios.push_back(values[i] / by[i]);
    return ratios;
}

std::string verdict(double ratio, double goal) {
    if (ratio <= goal)
        return "met";
    char text[48];
    std::snprintf(text, sizeof text, "missed by %.3fx", ratio - goal);
    return text;
}

void printStartUp(const std::vector<Program>& programs, const Options& options) {
    const Program& floor = programs.front();
    std::printf("Start-up: %d rounds, each starting every program once, the order turned by one "
                "program every round; medians, with the quartiles of the per-round ratios. "
                "Peak memory one second after start-up: %d rounds side by side.\n\n",
                options.runs, options.settleRounds);
    std::printf("| program | widgets painted | first paint | / floor | ratio quartiles | "
                "processor time | / floor | peak memory at first paint | / floor | "
                "peak memory 1 s after | / floor |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Program& p : programs) {
        const std::vector<double> ratios = roundRatios(p.ms, floor.ms);
        std::printf("| %s | %d | %.1f ms | %.3fx | %.3f to %.3f | %.1f ms | %.3fx | %.1f MiB | "
                    "%.3fx | %.1f MiB | %.3fx |\n",
                    p.label.c_str(), p.painted, median(p.ms), median(p.ms) / median(floor.ms),
                    quantile(ratios, 0.25), quantile(ratios, 0.75), median(p.cpuMs),
                    median(p.cpuMs) / median(floor.cpuMs), median(p.peakMiB),
                    median(p.peakMiB) / median(floor.peakMiB), median(p.settledMiB),
                    median(p.settledMiB) / median(floor.settledMiB));
    }
    std::printf("\n");
}

void printGoals(const std::vector<Program>& programs) {
    const Program& floor = programs.front();
    const Program& panel = programs.back();
    const Program* naive = nullptr;
    for (const Program& program : programs) {
        if (program.label == "naive panel")
            naive = &program;
    }
    const double paint = median(panel.ms) / median(floor.ms);
    const double peak = median(panel.peakMiB) / median(floor.peakMiB);
    const double settled = median(panel.settledMiB) / median(floor.settledMiB);
    std::printf("| goal | panel | |\n|---|---:|---|\n");
    std::printf("| first paint at most %.2fx the floor | %.3fx | %s |\n", FirstPaintGoal, paint,
                verdict(paint, FirstPaintGoal).c_str());
    if (naive) {
        const double naiveRatio = median(naive->ms) / median(floor.ms);
        std::printf("| first paint below the naive panel's | %.3fx against %.3fx | %s |\n", paint,
                    naiveRatio, paint < naiveRatio ? "met" : "missed");
    }
    std::printf("| peak memory at first paint at most %.2fx the floor | %.3fx | %s |\n", MemoryGoal,
                peak, verdict(peak, MemoryGoal).c_str());
    std::printf("| peak memory 1 s after start-up at most %.2fx the floor | %.3fx | %s |\n\n",
                MemoryGoal, settled, verdict(settled, MemoryGoal).c_str());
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
        std::this_thread::sleep_for(SettleTime);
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
    std::printf("Idle: both taps Off, panel and floor shown side by side and left alone for %d s "
                "from one second after their first paint, all threads; median of %d rounds.\n\n",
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
        // The floor first and the panel last; the order within a round turns anyway.
        std::vector<Program> programs{{.label = "floor", .path = options.floor}};
        if (options.floorTwice)
            programs.push_back({.label = "floor again", .path = options.floor});
        if (!options.naive.empty())
            programs.push_back({.label = "naive panel", .path = options.naive});
        programs.push_back({.label = "panel", .path = options.panel});
        measureStartUp(programs, options.runs);
        measureSettled(programs, options.settleRounds);
        printStartUp(programs, options);
        printGoals(programs);
        measureIdle(options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "startup_compare: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
