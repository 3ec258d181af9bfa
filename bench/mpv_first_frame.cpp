/*
 * Forks the player, retries its Unix socket until a connection is made, then searches the event
 * stream as raw text without parsing the JSON. One deadline, set before the fork, bounds both
 * waits, so a slow start leaves less time for the frame. A failed fork, connection or wait gives
 * the default result, with shown false.
 */
#include "bench/mpv_first_frame.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

pid_t Spawn(const std::vector<std::string>& command) {
    // Filled before the fork, so the child has nothing to allocate before exec; the pointers
    // borrow from command, and execvp needs the closing null.
    std::vector<char*> args;
    for (const std::string& arg : command) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    return child;
}

// Connects to mpv's socket as soon as mpv has made it; -1 when the deadline passes first.
int Connect(const std::string& path, Clock::time_point deadline, pid_t child) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    while (Clock::now() < deadline) {
        // A new socket for each try, since POSIX leaves a socket's state unspecified after a
        // failed connect.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return fd;
        ::close(fd);
        // A player that has already exited, for instance with 127 after a failed exec, ends the
        // wait here rather than at the deadline.
        if (::waitpid(child, nullptr, WNOHANG) == child) return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return -1;
}

// Reads mpv's event lines until the first frame; false at the deadline or mpv's end.
bool WaitForFrame(int fd, Clock::time_point deadline) {
    // Keeps everything read so far, so an event name split between two reads is still found.
    std::string pending;
    char buffer[4096];
    while (Clock::now() < deadline) {
        pollfd wait{fd, POLLIN, 0};
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Less than a millisecond left is cut to 0 and a passed deadline can go negative, which
        // poll takes as no time limit; hence the minimum of 1.
        if (::poll(&wait, 1, static_cast<int>(std::max<long>(1, left.count()))) <= 0) continue;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        pending.append(buffer, n);
        if (pending.find("\"playback-restart\"") != std::string::npos) return true;
        if (pending.find("\"end-file\"") != std::string::npos) return false;
    }
    return false;
}

std::atomic<unsigned> sockets{0};

}  // namespace

FirstFrame MpvFirstFrame(std::vector<std::string> command, double timeoutSeconds) {
    const std::string socket =
        (std::filesystem::temp_directory_path() /
         ("lizhou-bench-mpv-" + std::to_string(::getpid()) + "-" + std::to_string(++sockets)))
            .string();
    // Goes right after the program name, so command must hold at least that.
    command.insert(command.begin() + 1, "--input-ipc-server=" + socket);
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(
                                      std::chrono::duration<double>(timeoutSeconds));
    FirstFrame result;
    const pid_t child = Spawn(command);
    if (child < 0) return result;
    const int fd = Connect(socket, deadline, child);
    if (fd >= 0 && WaitForFrame(fd, deadline)) {
        result.shown = true;
        result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    if (fd >= 0) ::close(fd);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    std::filesystem::remove(socket);
    return result;
}

}  // namespace bench
