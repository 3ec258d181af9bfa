// The watch history at scale, offscreen: a lizhou.db of 100,000 entries of 40 episodes
// each (about 400 MB). Prints, one line each:
// - open_ms: the program's opening of the file (the check at start-up), with the file's
//   pages dropped from the page cache first (cold) and again with them cached (warm);
// - window_first_painted_ms: the 记录 window from its construction to its first rows
//   shown and painted; window_ms / window_cpu_ms / window_rss_mb: to every row loaded
//   (wall time, the window thread's CPU time, resident memory added), and the memory
//   still added once it is closed (closed_rss_mb), and the same for a second opening;
// - delete_ms: the window thread's time from a click on 删除 to the row gone from the list;
// - clear: the file's size (with its -wal) before 清空 and after it.
// The file is made once in /tmp/lizhou-bench-scale (kept between runs) and copied for a run.
#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "history/database.h"
#include "history/gui/records_window.h"
#include "support/recording_services.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kEntries = 100000;
constexpr int kEpisodes = 40;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double RssMb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

std::uintmax_t SizeWithWal(const fs::path& file) {
    std::error_code ignored;
    std::uintmax_t size = fs::file_size(file, ignored);
    const auto wal = fs::file_size(fs::path(file.string() + "-wal"), ignored);
    if (wal != static_cast<std::uintmax_t>(-1)) size += wal;
    return size;
}

// Drops the file's pages from the page cache (clean pages need no rights).
void DropCache(const fs::path& file) {
    for (const char* part : {"", "-wal", "-shm"}) {
        const int fd = ::open((file.string() + part).c_str(), O_RDONLY);
        if (fd < 0) continue;
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

std::string EpisodeText(int entry) {
    std::string text;
    for (int e = 1; e <= kEpisodes; ++e)
        text += "EP" + std::to_string(e) + "$http://media.example/video/" + std::to_string(entry) +
                "/episode-" + std::to_string(e) + "/hls/1080p/index.m3u8?sign=0123456789abcdef\r\n";
    return text;
}

// The template file of the current schema: written once, as the program lays it out
// (its opening, then one transaction for all the rows).
fs::path Template() {
    const fs::path folder = fs::temp_directory_path() / "lizhou-bench-scale";
    const std::string name = "template-v" + std::to_string(history::SchemaVersion());
    const fs::path file = folder / (name + ".db");
    const fs::path done = folder / (name + ".done");
    if (fs::exists(done)) return file;
    fs::remove_all(folder);
    fs::create_directories(folder);
    {
        auto opened = history::OpenForWriting(file);
        SQLite::Database& db = *opened.db;
        db.exec("BEGIN");
        SQLite::Statement insert(db,
                                 "INSERT INTO watch (title, source, detail_address, platform, "
                                 "episode_label, episode_address,"
                                 " watched_at, turn, position) VALUES (?1, 'Site', ?2, 'm3u8', "
                                 "'EP12', ?3, ?4, ?5, 61.5)");
        SQLite::Statement list(
            db, "INSERT INTO episode_list (watch_id, text) VALUES (last_insert_rowid(), ?1)");
        for (int i = 0; i < kEntries; ++i) {
            insert.bind(1, "Title " + std::to_string(i));
            insert.bind(2, "http://site.example/detail/" + std::to_string(i) + ".html");
            insert.bind(3, "http://media.example/video/" + std::to_string(i) +
                               "/episode-12/hls/1080p/index.m3u8");
            insert.bind(4, static_cast<std::int64_t>(1700000000 + i));
            insert.bind(5, i + 1);
            insert.exec();
            insert.reset();
            list.bind(1, EpisodeText(i));
            list.exec();
            list.reset();
        }
        db.exec("COMMIT");
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    std::ofstream(done) << "ok";
    return file;
}

fs::path FreshCopy(const fs::path& from) {
    const fs::path file = from.parent_path() / "run" / "lizhou.db";
    fs::remove_all(file.parent_path());
    fs::create_directories(file.parent_path());
    fs::copy_file(from, file);
    return file;
}

// Runs the event loop until done() holds; asleep between checks, so the window thread's
// CPU time counts only its own work.
template <typename Done>
bool Wait(Done done, int ms = 60000) {
    const auto until = Clock::now() + std::chrono::milliseconds(ms);
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(1);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || Clock::now() > until) loop.quit();
    });
    poll.start();
    if (!done()) loop.exec();
    return done();
}

void MeasureOpening(const fs::path& file) {
    for (const char* kind : {"cold", "warm"}) {
        if (std::string(kind) == "cold") DropCache(file);
        const auto start = Clock::now();
        auto opened = history::OpenForWriting(file);
        const double ms = Ms(Clock::now() - start);
        std::printf("open_ms %s %.1f (state %d)\n", kind, ms, static_cast<int>(opened.state));
    }
}

void MeasureWindow(const fs::path& file) {
    history::RecordKeeper keeper(file, {});
    testsupport::RecordingServices services("http://127.0.0.1:9/");
    keeper.Drain();
    QCoreApplication::processEvents();
    const double rssBefore = RssMb();
    const double cpuBefore = ThreadCpuMs();
    const auto start = Clock::now();
    auto* window = new history::gui::RecordsWindow(keeper, services, {});
    bool first = false;
    bool shown = false;
    QObject::connect(window, &history::gui::RecordsWindow::firstRowsShown, [&] { first = true; });
    QObject::connect(window, &history::gui::RecordsWindow::listsShown, [&] { shown = true; });
    window->show();
    if (!Wait([&] { return first; })) std::printf("first rows never shown\n");
    window->grab();
    std::printf("window_first_painted_ms %.1f window_cpu_ms %.1f\n", Ms(Clock::now() - start),
                ThreadCpuMs() - cpuBefore);
    if (!Wait([&] { return shown; })) std::printf("lists never shown\n");
    window->grab();
    const double wall = Ms(Clock::now() - start);
    const double cpu = ThreadCpuMs() - cpuBefore;
    std::printf("window_ms %.1f window_cpu_ms %.1f rows %d window_rss_mb %.1f\n", wall, cpu,
                window->Watches().rowCount(), RssMb() - rssBefore);

    auto* list = window->findChild<QTableView*>(QStringLiteral("列表_观看历史"));
    auto* remove = window->findChild<QPushButton*>(QStringLiteral("按钮_删除历史"));
    for (int round = 0; round < 3; ++round) {
        const int rows = list->model()->rowCount();
        list->selectRow(1);
        const double cpuStart = ThreadCpuMs();
        const auto clickAt = Clock::now();
        QTest::mouseClick(remove, Qt::LeftButton);
        Wait([&] { return list->model()->rowCount() == rows - 1; });
        std::printf("delete_ms %.1f (window thread cpu %.1f) rss_mb %.1f\n",
                    Ms(Clock::now() - clickAt), ThreadCpuMs() - cpuStart, RssMb() - rssBefore);
    }
    window->close();
    Wait([] { return QApplication::topLevelWidgets().isEmpty(); }, 5000);
    QCoreApplication::processEvents();
    std::printf("closed_rss_mb %.1f\n", RssMb() - rssBefore);

    // Once more: what stays after the first close is the first window's own (fonts, style,
    // backing store), not rows kept.
    window = new history::gui::RecordsWindow(keeper, services, {});
    shown = false;
    QObject::connect(window, &history::gui::RecordsWindow::listsShown, [&] { shown = true; });
    window->show();
    Wait([&] { return shown; });
    window->grab();
    std::printf("reopened_rss_mb %.1f\n", RssMb() - rssBefore);
    window->close();
    Wait([] { return QApplication::topLevelWidgets().isEmpty(); }, 5000);
    QCoreApplication::processEvents();
    std::printf("closed_again_rss_mb %.1f\n", RssMb() - rssBefore);
}

void MeasureClear(const fs::path& file) {
    history::RecordKeeper keeper(file, {});
    testsupport::RecordingServices services("http://127.0.0.1:9/");
    keeper.Drain();
    const auto before = SizeWithWal(file);
    auto* window = new history::gui::RecordsWindow(keeper, services, {});
    bool shown = false;
    QObject::connect(window, &history::gui::RecordsWindow::listsShown, [&] { shown = true; });
    Wait([&] { return shown; });
    services.confirmAnswer = true;
    const auto start = Clock::now();
    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("按钮_清空历史")),
                      Qt::LeftButton);
    keeper.Drain();
    std::printf("clear_ms %.1f file_mb_before %.1f file_mb_after %.3f\n", Ms(Clock::now() - start),
                static_cast<double>(before) / 1048576.0,
                static_cast<double>(SizeWithWal(file)) / 1048576.0);
    delete window;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const fs::path source = Template();
    const fs::path file = FreshCopy(source);
    std::printf("file_mb %.1f entries %d episodes %d\n",
                static_cast<double>(fs::file_size(file)) / 1048576.0, kEntries, kEpisodes);
    MeasureOpening(file);
    MeasureWindow(file);
    MeasureClear(file);
    fs::remove_all(file.parent_path());
    return 0;
}
