#pragma once

#include <sys/types.h>

// What a running process has used so far, summed over all its threads, as the kernel
// counts it in /proc.
struct ProcessUsage {
    // Voluntary and involuntary context switches: each time a thread woke up to run.
    long long switches = 0;
    // Time on a processor, in nanoseconds.
    long long cpuNs = 0;
};

ProcessUsage processUsage(pid_t pid);
