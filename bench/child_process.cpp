/*
 * Spawns a program with its standard output on a pipe, hands that output back line by line, and
 * owns both the process and the pipe's read end. wait() reaps the process and judges how it ended.
 * pid_ links the calls: wait() sets it to -1, so the destructor kills and reaps only a process
 * nobody waited for.
 */
#include "child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

extern char** environ;

namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    // Close-on-exec keeps both ends out of the program; the copy made on its standard output lacks
    // the flag and survives.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        fail("pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    started_ = std::chrono::steady_clock::now();
    const int status = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this copy of the write end stayed open, readLine() would never see end of output.
    close(pipeEnds[1]);
    if (status != 0) {
        close(pipeEnds[0]);
        // posix_spawn returns its error code, whereas fail() reads errno.
        errno = status;
        fail("cannot start " + program);
    }
    output_ = pipeEnds[0];
}

ChildProcess::~ChildProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (output_ >= 0)
        close(output_);
}

std::string ChildProcess::readLine() {
    for (;;) {
        const std::size_t end = buffered_.find('\n');
        if (end != std::string::npos) {
            std::string line = buffered_.substr(0, end);
            buffered_.erase(0, end + 1);
            return line;
        }
        char chunk[256];
        const ssize_t got = read(output_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        // At end of output an unfinished last line is returned once; the next call then returns an
        // empty string.
        if (got <= 0)
            return std::exchange(buffered_, {});
        buffered_.append(chunk, std::size_t(got));
    }
}

void ChildProcess::terminate() {
    terminated_ = true;
    kill(pid_, SIGTERM);
}

void ChildProcess::wait() {
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_)
        fail("wait");
    const pid_t ended = pid_;
    pid_ = -1;
    // A SIGTERM counts as a good end only if terminate() was called first.
    const bool wasTerminated = WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM && terminated_;
    if (!wasTerminated && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        throw std::runtime_error("process " + std::to_string(ended) + " failed, status " +
                                 std::to_string(status));
}
