#pragma once
// Driving the real lizhou program on an X display (xvfb-run) from a test: the program in
// a folder of its own, pointer and key events through xdotool, screen pixels through
// ImageMagick's import.
#include <sys/types.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>  // also brings std::chrono
#include <vector>

namespace e2e {

struct Point {
    int x, y;
};

// Screen points: both windows place themselves at 50, 50 and, with no window manager,
// stay there. The search page lies at 4, 75 in the main window; the player's panel at 2, 35.
inline constexpr Point kSearchBox{54 + 400, 125 + 30};         // 编辑框_搜索框
inline constexpr Point kResultListBlank{54 + 300, 125 + 380};  // below the rows of 超级列表框1
inline constexpr Point kFirstRow{54 + 300, 125 + 91};          // the first row, under the header
inline constexpr Point kEpisodeListBlank{52 + 615 + 60,
                                         85 + 4 + 300};  // below the rows of 超级列表框_集数
inline constexpr Point kCloseButton{50 + 699 + 25, 50 + 17};  // "×"
inline constexpr char kPlayerArea[] = "750x435+50+50";

// The centre of a source button, given its grid place in the search section.
constexpr Point SourceButton(int x, int y) { return {54 + x + 34, 125 + y + 15}; }

std::string Capture(const std::string& command);
bool Shell(const std::string& command);
void Click(Point p);
void Key(const std::string& key);
// A window with this title (a regular expression) is mapped.
bool WindowShown(const std::string& title);
// Asks the window with this title to close, as a window manager does.
bool CloseWindow(const std::string& title);
// The screen's pixel as r, g, b.
std::array<int, 3> Pixel(Point p);
bool IsSelectionBlue(const std::array<int, 3>& rgb);
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit);
// The main window is shown (within 30 s) and has had the time its start-up takes to read
// the configuration and pictures.
bool MainWindowReady();
// Types the word (plain ASCII) into the search box and starts the search.
void SearchFor(const std::string& word);

// The lines of a program's log that begin with prefix, in order.
std::vector<std::string> LogLines(const std::filesystem::path& log, const std::string& prefix);

// A folder below the artefacts for one program copy and its lizhou.ini.
std::filesystem::path FolderOfItsOwn(const char* name);

// The program, copied into a folder of its own so that its lizhou.ini lies beside it, with
// stdout and stderr in log. Extra environment entries ("NAME=value") are set for it alone.
class Program final {
public:
    Program(const std::filesystem::path& folder, const std::filesystem::path& log,
            const std::vector<std::string>& environment = {});
    // An installed program run where it lies (its settings then go where an installed
    // program keeps them).
    struct Installed {
        std::filesystem::path executable;
    };
    Program(const Installed& installed, const std::filesystem::path& log,
            const std::vector<std::string>& environment = {});
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool Running() const;

private:
    void Start(const std::filesystem::path& program, const std::filesystem::path& log,
               const std::vector<std::string>& environment);
    pid_t pid_ = -1;
};

}  // namespace e2e
