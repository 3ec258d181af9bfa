// The real lizhou program on an X display (xvfb-run), against the sample web in this
// process, driven by real pointer and key events (xdotool): search "X", select the first
// hit, open its Tencent episodes, choose the first one, and see the parse page play the
// clip (the page reports to /played). Saves a screenshot of the playing player. And a close
// request from the display during the start-up ends the program at once.
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "e2e/close_request.h"
#include "sampleweb/sample_web.h"
#include "support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

struct Point {
    int x, y;
};

// Screen points: both windows place themselves at 50, 50 and, with no window manager,
// stay there. The search page lies at 4, 75 in the main window; the player's panel at 2, 35.
constexpr Point kSearchBox{54 + 400, 125 + 30};        // 编辑框_搜索框
constexpr Point kResultListBlank{54 + 300, 125 + 380};  // below the rows of 超级列表框1
constexpr Point kFirstRow{54 + 300, 125 + 91};          // the first row, under the header
constexpr Point kTencentButton{54 + 636 + 34, 125 + 309 + 15};
constexpr Point kEpisodeListBlank{52 + 615 + 60, 85 + 4 + 300};  // below the rows of 超级列表框_集数
constexpr Point kCloseButton{50 + 699 + 25, 50 + 17};             // "×"
constexpr char kPlayerArea[] = "750x435+50+50";

std::string Capture(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
        pclose(pipe);
    }
    return out;
}

bool Shell(const std::string& command) {
    return std::system(command.c_str()) == 0;
}

void Click(Point p) {
    Shell("xdotool mousemove " + std::to_string(p.x) + " " + std::to_string(p.y) + " click 1");
    std::this_thread::sleep_for(300ms);
}

void Key(const std::string& key) {
    Shell("xdotool key " + key);
    std::this_thread::sleep_for(200ms);
}

// A window with this title (a regular expression) is mapped.
bool WindowShown(const std::string& title) {
    return !Capture("xdotool search --onlyvisible --name '" + title + "' 2>/dev/null").empty();
}

// The screen's pixel as "r,g,b".
std::array<int, 3> Pixel(Point p) {
    const std::string text = Capture("import -window root -crop 1x1+" + std::to_string(p.x) + "+" +
                                     std::to_string(p.y) + " -depth 8 txt:- 2>/dev/null");
    std::array<int, 3> rgb{-1, -1, -1};
    const auto open = text.find('(', text.find('\n'));
    if (open != std::string::npos) std::sscanf(text.c_str() + open, "(%d,%d,%d", &rgb[0], &rgb[1], &rgb[2]);
    return rgb;
}

// Asks the window with this title to close, as a window manager does.
bool CloseWindow(const std::string& title) {
    const std::string id = Capture("xdotool search --onlyvisible --name '" + title + "' 2>/dev/null");
    return !id.empty() && e2e::SendCloseRequest(std::stoul(id));
}

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(250ms);
    }
    return done();
}

// The program, copied into a folder of its own so that its lizhou.ini lies beside it.
class Program final {
public:
    Program(const fs::path& folder, const fs::path& log) {
        const fs::path program = folder / "lizhou";
        fs::copy_file(LIZHOU_PROGRAM, program, fs::copy_options::overwrite_existing);
        pid_ = fork();
        if (pid_ == 0) {
            const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(out, 1);
            dup2(out, 2);
            setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
            execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
    }
    ~Program() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        for (int i = 0; i < 50 && waitpid(pid_, nullptr, WNOHANG) == 0; ++i) std::this_thread::sleep_for(100ms);
        if (waitpid(pid_, nullptr, WNOHANG) == 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Running() const { return pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0; }

private:
    pid_t pid_ = -1;
};

// A folder below the artefacts for one program copy and its lizhou.ini.
fs::path FolderOfItsOwn(const char* name) {
    const fs::path folder = fs::path(LIZHOU_ARTEFACTS) / name;
    fs::create_directories(folder);
    return folder;
}

bool IsSelectionBlue(const std::array<int, 3>& rgb) {
    return rgb[2] > 150 && rgb[0] < 120;
}

TEST(PlayingEndToEnd, SearchSelectOpenTencentAndPlayTheFirstEpisode) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path artefacts = LIZHOU_ARTEFACTS;
    const fs::path folder = FolderOfItsOwn("e2e-program");

    sampleweb::SampleWeb web;
    web.WriteSettings(folder / "lizhou.ini");
    Program program(folder, artefacts / "e2e-lizhou.log");

    ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s)) << "the main window did not show";
    std::this_thread::sleep_for(1500ms);  // the start-up reads the configuration and pictures

    Click(kSearchBox);
    Shell("xdotool type X");
    Key("Return");
    // The first hit is selected once the search has listed it: its row turns blue.
    ASSERT_TRUE(WaitFor(
        [] {
            Click(kResultListBlank);
            Key("Home");
            return IsSelectionBlue(Pixel(kFirstRow));
        },
        30s))
        << "no hit to select";
    std::this_thread::sleep_for(1s);  // its detail page loads

    Click(kTencentButton);
    ASSERT_TRUE(WaitFor([] { return WindowShown("零号档案X『来自腾讯』"); }, 20s)) << "no player window";
    std::this_thread::sleep_for(1s);

    Click(kEpisodeListBlank);
    Key("Home");
    ASSERT_TRUE(WaitFor([&web] { return !web.PlayedReports().empty(); }, 40s))
        << "the parse page did not play the clip";
    EXPECT_EQ(web.PlayedReports().front(), "jx=1");

    // The advert covers the page for up to five seconds.
    std::this_thread::sleep_for(6s);
    const fs::path shot = artefacts / "screenshot-playing.png";
    EXPECT_TRUE(Shell("import -window root -crop " + std::string(kPlayerArea) + " " + shot.string()));
    EXPECT_TRUE(fs::exists(shot));

    Click(kCloseButton);
    EXPECT_TRUE(WaitFor([] { return !WindowShown("零号档案X『来自腾讯』"); }, 10s));
    EXPECT_TRUE(WindowShown("^栗舟$"));
    EXPECT_TRUE(program.Running());
}

// The start-up waits for a configuration server that never answers; closing the window then
// ends the program at once, without waiting for that fetch (up to 30 s) and the ones after it.
TEST(ClosingEndToEnd, ClosingDuringTheStartupEndsTheProgramAtOnce) {
    ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run under xvfb-run";
    const fs::path folder = FolderOfItsOwn("e2e-closing");
    testsupport::LoopbackServer silent;
    silent.SetMode(testsupport::LoopbackServer::Mode::Silent);
    std::ofstream(folder / "lizhou.ini") << "[config]\nAddress=" << silent.Url("/lizhou.txt")
                                          << "\nProbe=" << silent.Url("/probe") << "\n";
    Program program(folder, fs::path(LIZHOU_ARTEFACTS) / "e2e-closing.log");

    ASSERT_TRUE(WaitFor([] { return WindowShown("^栗舟$"); }, 30s)) << "the main window did not show";
    ASSERT_TRUE(silent.WaitForRequests(1, 10s)) << "the start-up did not ask for its configuration";
    std::this_thread::sleep_for(500ms);
    const auto closed = std::chrono::steady_clock::now();
    ASSERT_TRUE(CloseWindow("^栗舟$"));
    EXPECT_TRUE(WaitFor([&program] { return !program.Running(); }, 5s)) << "still running after the close";
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - closed);
    EXPECT_LT(took.count(), 3000) << "ms from the close request to the program's end";
}

}  // namespace
