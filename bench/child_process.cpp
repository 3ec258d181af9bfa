/*
 * Runs a program with fork and execvp and measures it from outside. The parent reads the output,
 * if kept, to its end and then reaps the child with wait4, which gives exit status and resource
 * usage in one call. When pipe, fork or wait4 fails, the result goes back early with exitCode
 * still -1.
 */
#include "bench/child_process.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace bench {

ChildRun RunChild(const std::vector<std::string>& argv, bool keepOutput) {
    ChildRun run;
    int pipeFds[2] = {-1, -1};
    if (keepOutput && ::pipe(pipeFds) != 0) return run;
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(keepOutput ? pipeFds[1] : null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    // The parent's copy of the write end must be closed first, or read would never reach end of
    // file. Reading comes before wait4 because a child facing a full pipe would block and never
    // exit.
    if (keepOutput) {
        ::close(pipeFds[1]);
        char buffer[4096];
        for (ssize_t n; child > 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, n);
        ::close(pipeFds[0]);
    }
    if (child < 0) return run;
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child) return run;
    run.wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6;
    };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    run.peakResidentKb = usage.ru_maxrss;
    // A child ended by a signal has no exit status, hence -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace bench
