/*
 * Drives a program on an X display from outside by running command-line tools through the shell
 * and polling for what they show. Clicks, keys, window searches and pixel reads go through Shell
 * or Capture, and WaitFor repeats such checks until one holds or time runs out. Program starts the
 * executable as a child process whose output goes to a log, which LogLines reads back.
 */
#include "x_driver.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "e2e/close_request.h"

namespace e2e {

using namespace std::chrono_literals;

// Gives "" both when the command prints nothing and when it can't be started; the exit status is
// dropped.
std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
            out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

bool Shell(const std::string& command) { return std::system(command.c_str()) == 0; }

void Click(Point p) {
    Shell("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
    std::this_thread::sleep_for(300ms);
}

void Key(const std::string& key) {
    Shell("xdotool key " + key);
    std::this_thread::sleep_for(200ms);
}

// The title stands between single quotes in the shell command, so it must not contain one.
bool WindowShown(const std::string& title) {
    return !Capture("xdotool search --onlyvisible --name '" + title + "' 2>/dev/null").empty();
}

bool CloseWindow(const std::string& title) {
    const std::string id =
        Capture("xdotool search --onlyvisible --name '" + title + "' 2>/dev/null");
    // With several matching windows the ids come one a line; stoul stops at the first line's end,
    // so the first window is asked.
    return !id.empty() && SendCloseRequest(std::stoul(id));
}

std::array<int, 3> Pixel(Point p) {
    const std::string text = Capture("import -window root -crop 1x1+" + std::to_string(p.x) + "+" +
                                     std::to_string(p.y) + " -depth 8 txt:- 2>/dev/null");
    // Stays at -1 when no pixel could be read, which IsSelectionBlue takes as not blue.
    std::array<int, 3> rgb{-1, -1, -1};
    // The first line of the txt: output is a header; the colour's bracket is looked for after it.
    const auto open = text.find('(', text.find('\n'));
    if (open != std::string::npos)
        std::sscanf(text.c_str() + open, "(%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

bool IsSelectionBlue(const std::array<int, 3>& rgb) { return rgb[2] > 150 && rgb[0] < 120; }

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(250ms);
    }
    // One last check after the deadline, so done runs at least once even with a limit of zero.
    return done();
}

bool MainWindowReady() {
    if (!WaitFor([] { return WindowShown("^栗舟$"); }, 30s)) return false;
    std::this_thread::sleep_for(1500ms);
    return true;
}

void SearchFor(const std::string& word) {
    Click(kSearchBox);
    Shell("xdotool type " + word);
    Key("Return");
}

std::filesystem::path FolderOfItsOwn(const char* name) {
    const std::filesystem::path folder = std::filesystem::path(LIZHOU_ARTEFACTS) / name;
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> LogLines(const std::filesystem::path& log, const std::string& prefix) {
    std::ifstream in(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    return lines;
}

Program::Program(const std::filesystem::path& folder, const std::filesystem::path& log,
                 const std::vector<std::string>& environment) {
    const std::filesystem::path program = folder / "lizhou";
    // The folder may still hold the copy of an earlier run, on which copy_file would otherwise
    // throw.
    std::filesystem::copy_file(LIZHOU_PROGRAM, program,
                               std::filesystem::copy_options::overwrite_existing);
    Start(program, log, environment);
}

Program::Program(const Installed& installed, const std::filesystem::path& log,
                 const std::vector<std::string>& environment) {
    Start(installed.executable, log, environment);
}

void Program::Start(const std::filesystem::path& program, const std::filesystem::path& log,
                    const std::vector<std::string>& environment) {
    pid_ = fork();
    if (pid_ == 0) {
        // Truncating drops an earlier run's lines, so LogLines finds this run's alone.
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(out, 2);
        setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
        for (const std::string& entry : environment) {
            const auto equals = entry.find('=');
            setenv(entry.substr(0, equals).c_str(), entry.substr(equals + 1).c_str(), 1);
        }
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails: the child must end here and not go on as a second copy of
        // the test.
        _exit(127);
    }
}

Program::~Program() {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process it may.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    // Allows about 5 s (50 × 100 ms) to end. Once waitpid has reaped the child, the next call
    // gives -1, not 0, so SIGKILL is skipped.
    for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i)
        std::this_thread::sleep_for(100ms);
    if (waitpid(pid_, nullptr, WNOHANG) == 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// The first call after the child's end reaps it and gets its pid, later ones get -1: false either
// way.
bool Program::Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

}  // namespace e2e
