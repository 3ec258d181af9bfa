// The writer of lizhou.db: jobs run in order on its thread, the end waits for what is
// queued, a broken file is told about, and a process killed in a burst of writes leaves a
// database holding every entry committed before the kill.
#include <SQLiteCpp/Database.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <mutex>
#include <thread>

#include "extract/gbk_literal.h"
#include "history/history_fixture.h"
#include "history/record_keeper.h"
#include "web/encoding.h"

namespace {

using history::RecordKeeper;
using history::RecordStore;
using historytest::Episode;

class RecordKeeperTest : public historytest::DatabaseFolder {};

std::vector<history::WatchEntry> ReadBack(const std::filesystem::path& file) {
    auto opened = history::OpenForReading(file);
    EXPECT_NE(opened.db, nullptr) << opened.error;
    return opened.db ? history::ReadWatches(*opened.db) : std::vector<history::WatchEntry>{};
}

TEST_F(RecordKeeperTest, EndRunsEverythingQueuedInOrder) {
    {
        RecordKeeper keeper(file, {});
        for (int i = 0; i < 100; ++i)
            keeper.Post([i](RecordStore& store) {
                store.RecordEpisode(
                    Episode("甲"_gbk, "S", std::to_string(i), "http://x/" + std::to_string(i)));
            });
        keeper.Post(
            [](RecordStore& store) { store.SavePosition("甲"_gbk, "S", "http://x/99", 12.5); });
    }
    const auto entries = ReadBack(file);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].episodeLabel, "99");
    EXPECT_EQ(entries[0].position, 12.5);
}

TEST_F(RecordKeeperTest, ReadsSeeEveryChangePostedBefore) {
    RecordKeeper keeper(file, {});
    keeper.Post([](RecordStore& store) { store.AddFavourite({0, "甲"_gbk, "S", "d", "c", 1}); });
    std::mutex mutex;
    std::size_t seen = 0;
    keeper.Post([&](RecordStore& store) {
        std::lock_guard lock(mutex);
        seen = store.Favourites().size();
    });
    keeper.Drain();
    std::lock_guard lock(mutex);
    EXPECT_EQ(seen, 1u);
}

TEST_F(RecordKeeperTest, PostingDoesNotWaitForTheDisk) {
    RecordKeeper keeper(file, {});
    // A slow job in front: posting behind it returns at once.
    keeper.Post([](RecordStore&) { std::this_thread::sleep_for(std::chrono::milliseconds(300)); });
    const auto start = std::chrono::steady_clock::now();
    keeper.Post(
        [](RecordStore& store) { store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1")); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));
}

TEST_F(RecordKeeperTest, BrokenFileIsToldOnTheKeepersThread) {
    std::ofstream(file, std::ios::binary) << std::string(4096, 'z');
    std::mutex mutex;
    std::vector<Text> told;
    {
        RecordKeeper keeper(file, [&](const Text& message) {
            std::lock_guard lock(mutex);
            told.push_back(message);
        });
        keeper.Post([](RecordStore& store) {
            store.RecordEpisode(Episode("甲"_gbk, "S", "1", "http://x/1"));
        });
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find((folder / "lizhou.db.broken-1").string()), Text::npos);
    EXPECT_EQ(ReadBack(file).size(), 1u);
}

// Another program (a second connection) holds the write lock for longer than one try
// waits: the keeper waits on, keeps what is queued, saves it once the lock is given back,
// and tells nothing: a busy database is no failure.
TEST_F(RecordKeeperTest, ALockHeldByAnotherProgramIsWaitedForAndNothingIsLost) {
    { RecordKeeper first(file, {}); }  // the file exists, as on any later start
    std::mutex mutex;
    std::vector<Text> told;
    SQLite::Database other(file.string(), SQLite::OPEN_READWRITE, 100);
    other.exec("BEGIN IMMEDIATE");
    {
        RecordKeeper keeper(file, [&](const Text& message) {
            std::lock_guard lock(mutex);
            told.push_back(message);
        });
        for (int i = 0; i < 5; ++i)
            keeper.Post([i](RecordStore& store) {
                store.RecordEpisode(Episode("片"_gbk + std::to_string(i), "S", "1",
                                            "http://x/" + std::to_string(i)));
            });
        keeper.Post(
            [](RecordStore& store) { store.SavePosition("片4"_gbk, "S", "http://x/4", 33); });
        std::this_thread::sleep_for(std::chrono::milliseconds(3500));
        other.exec("COMMIT");
        keeper.Drain();
        keeper.Post([](RecordStore& store) {
            store.AddFavourite({0, "甲"_gbk, "S", "d", "c", 1});
        });
    }
    EXPECT_TRUE(told.empty()) << web::TextToUtf8(told.front());
    const auto entries = ReadBack(file);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0].title, "片4"_gbk);
    EXPECT_EQ(entries[0].position, 33.0);
}

// A child writes entries one by one and tells each commit through a pipe; it is killed
// in the middle. Every entry it reported is in the database afterwards.
TEST_F(RecordKeeperTest, KillDuringABurstKeepsEveryCommittedEntry) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        RecordKeeper keeper(file, {});
        for (int i = 0; i < 100000; ++i)
            keeper.Post([i, out = pipeEnds[1]](RecordStore& store) {
                auto entry = Episode("片"_gbk + std::to_string(i), "S", "1",
                                     "http://x/" + std::to_string(i));
                if (store.RecordEpisode(entry) &&
                    store.SavePosition(entry.title, entry.source, entry.episodeAddress, i))
                    if (write(out, &i, sizeof i) != sizeof i) _exit(3);
            });
        keeper.Drain();
        _exit(0);
    }
    close(pipeEnds[1]);
    int last = -1;
    int value = 0;
    while (last < 300 && read(pipeEnds[0], &value, sizeof value) == sizeof value) last = value;
    ASSERT_EQ(kill(child, SIGKILL), 0);
    // What came through the pipe before the kill landed was committed too.
    while (read(pipeEnds[0], &value, sizeof value) == sizeof value) last = value;
    close(pipeEnds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child finished before the kill";
    ASSERT_GE(last, 300);

    const auto entries = ReadBack(file);
    ASSERT_GE(entries.size(), static_cast<std::size_t>(last + 1));
    std::vector<bool> present(entries.size() + 1, false);
    for (const auto& entry : entries) {
        const int n = std::stoi(entry.title.substr(std::string("片"_gbk).size()));
        ASSERT_LT(static_cast<std::size_t>(n), present.size());
        present[static_cast<std::size_t>(n)] = true;
        if (n <= last) {
            EXPECT_EQ(entry.position, static_cast<double>(n));
        }
    }
    for (int n = 0; n <= last; ++n) EXPECT_TRUE(present[static_cast<std::size_t>(n)]) << n;
    // And the program opens it as it is.
    EXPECT_EQ(history::OpenForWriting(file).state, history::OpenState::Ready);
}

}  // namespace
