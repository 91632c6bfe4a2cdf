#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// A program started by the benchmark, with its standard output on a pipe.
class ChildProcess {
public:
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t pid() const { return pid_; }
    // The steady-clock moment just before the program was spawned.
    std::chrono::steady_clock::time_point started() const { return started_; }

    // The next line the program writes, without its newline; empty at end of output.
    std::string readLine();

    // Asks the program to end (SIGTERM) without waiting for it.
    void terminate();

    // Waits for the program to end. Raises an error if it failed; ending on terminate()
    // counts as ending well.
    void wait();

private:
    pid_t pid_ = -1;
    int output_ = -1;
    std::string buffered_;
    std::chrono::steady_clock::time_point started_;
    bool terminated_ = false;
};
