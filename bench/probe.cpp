#include "probe.h"

#include "first_paint.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

ProbeMode probeMode(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "paint") == 0)
        return ProbeMode::Paint;
    if (std::strcmp(argv[1], "idle") == 0)
        return ProbeMode::Idle;
    std::fprintf(stderr, "usage: %s [paint|idle]\n", argv[0]);
    std::exit(EXIT_FAILURE);
}

namespace {

// The process's peak resident memory so far, in KiB.
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

} // namespace

void printReport(int painted) {
    // The steady clock is the system's monotonic clock, shared with the parent that noted
    // the moment it started this process.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    timespec cpu{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
    std::printf("first_paint_ns=%lld painted=%d peak_kib=%ld cpu_ns=%lld\n",
                static_cast<long long>(std::chrono::nanoseconds(now).count()), painted,
                peakResidentKiB(), cpu.tv_sec * 1'000'000'000LL + cpu.tv_nsec);
    std::fflush(stdout);
}

void reportFirstPaint(QWidget* window, ProbeMode mode) {
    new FirstPaint(window, [mode](int painted) {
        printReport(painted);
        // Ended on the spot: work queued behind the first paint (the panel's window icon
        // and warnings) would otherwise still run before the event loop saw a quit, and
        // count in a profile of the start-up.
        if (mode == ProbeMode::Paint)
            std::_Exit(EXIT_SUCCESS);
    });
}
