#include "process_usage.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

long long statusField(const std::filesystem::path& status, const std::string& field) {
    std::ifstream in(status);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stoll(line.substr(field.size() + 1));
    }
    return 0;
}

// The first field of schedstat is the thread's time on a processor in nanoseconds, far
// finer than the clock ticks of /proc/PID/stat.
long long runTimeNs(const std::filesystem::path& schedstat) {
    std::ifstream in(schedstat);
    long long ns = 0;
    in >> ns;
    return ns;
}

} // namespace

ProcessUsage processUsage(pid_t pid) {
    ProcessUsage usage;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& task : std::filesystem::directory_iterator(tasks)) {
        usage.switches += statusField(task.path() / "status", "voluntary_ctxt_switches") +
                          statusField(task.path() / "status", "nonvoluntary_ctxt_switches");
        usage.cpuNs += runTimeNs(task.path() / "schedstat");
    }
    return usage;
}
