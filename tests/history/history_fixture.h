/*
 * Names a database path in a fresh folder without creating the file, and builds watch entries
 * whose remaining fields follow from title, label and address.
 */
#pragma once
// A temporary folder for one test's lizhou.db, removed afterwards; entries to write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "history/records.h"
#include "support/scratch_folder.h"

namespace historytest {

class DatabaseFolder : public ::testing::Test {
protected:
    testsupport::ScratchFolder scratch{"history"};
    // Members initialise in declaration order, so scratch must stay above folder, and folder above
    // file.
    const std::filesystem::path folder = scratch.Path();
    const std::filesystem::path file = folder / "lizhou.db";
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
