/*
 * Gives each test its own folder under the system's temporary directory, emptied and created in
 * SetUp and deleted in TearDown, plus the path of a database file that is not created here.
 * Episode builds a filled entry for the tests to record.
 */
#pragma once
// A temporary folder for one test's lizhou.db, removed afterwards; entries to write.
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "history/records.h"

namespace historytest {

class DatabaseFolder : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("lizhou-history-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have been killed before TearDown, so leftovers
        // go first.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "lizhou.db";
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::filesystem::path file;
};

inline history::WatchEntry Episode(const Text& title, const Text& source, const Text& label,
                                   const Text& address, std::int64_t when = 1700000000) {
    history::WatchEntry entry;
    entry.title = title;
    entry.source = source;
    entry.detailAddress = "http://127.0.0.1/detail/" + title;
    entry.platform = "m3u8";
    entry.episodeLabel = label;
    entry.episodeAddress = address;
    entry.episodeText = label + "$" + address + "\r\n";
    entry.watchedAt = when;
    return entry;
}

}  // namespace historytest
