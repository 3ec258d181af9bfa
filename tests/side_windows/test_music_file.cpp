// "Music configuration.ini": reading what another program wrote, writing so that it keeps
// the rest of the file and never leaves half a file, and where the file goes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "side_windows/music_file.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs the music setting's functions on a real file in a scratch folder. Each test lays down exact
// bytes with Write, lets the function under test work on file_, and then compares either the value
// read or the whole content that Read returns. Both helpers open the file in binary mode, because
// in text mode Windows would translate the line ends that the tests compare.
class MusicFile : public ::testing::Test {
protected:
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next call opens it. Opening also drops the old content, which lets the case
    // tables reuse one file.
    void Write(const std::string& content) { std::ofstream(file_, std::ios::binary) << content; }
    std::string Read() const {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream content;
        // For an empty file this sets the fail bit on content, but str() still returns the empty
        // string that was meant.
        content << in.rdbuf();
        return content.str();
    }

    // These three members keep this order: folder_ takes its path from scratch_, and file_ from
    // folder_.
    testsupport::ScratchFolder scratch_{"music"};
    const fs::path folder_ = scratch_.Path();
    fs::path file_ = folder_ / "Music configuration.ini";
};

TEST_F(MusicFile, ReadsWhatAnotherProgramWrote) {
    struct Case {
        const char* content;
        int value;
    };
    // Section and key match in any letter case, and a key counts only inside its own section. The
    // number is read as far as its digits go, so "12abc" gives 12 and "on" gives 0.
    const Case cases[] = {
        {"[Music configuration]\r\nconfiguration=1\r\n", 1},
        {"[Music configuration]\r\nconfiguration = 1 \r\n", 1},
        {"\xEF\xBB\xBF[music CONFIGURATION]\nConfiguration=1", 1},
        {"; written by hand\r\n[Other]\r\nconfiguration=1\r\n[Music "
         "configuration]\r\nconfiguration=0\r\n",
         0},
        {"[Music configuration]\r\nconfiguration=2\r\n", 2},
        {"[Music configuration]\r\nconfiguration=12abc\r\n", 12},
        {"[Music configuration]\r\nconfiguration=on\r\n", 0},
        {"[Music configuration]\r\nconfiguration=\r\n", 0},
        {"[Music configuration]\r\nother=1\r\n", 0},
        {"[Other]\r\nconfiguration=1\r\n", 0},
        {"", 0},
    };
    for (const Case& c : cases) {
        Write(c.content);
        EXPECT_TRUE(side_windows::MusicFileExists(file_));
        EXPECT_EQ(side_windows::ReadMusicSetting(file_), c.value) << c.content;
    }
    // A missing file also reads as 0, the same as a stored 0 or a missing key; only
    // MusicFileExists tells them apart.
    fs::remove(file_);
    EXPECT_FALSE(side_windows::MusicFileExists(file_));
    EXPECT_EQ(side_windows::ReadMusicSetting(file_), 0);
}

TEST_F(MusicFile, ChangesOnlyItsKeyAndKeepsTheLineEndsAndTheMark) {
    struct Case {
        const char* before;
        const char* after;
    };
    // New lines take the file's own line end, "\n" for an empty file. A missing key goes behind
    // the section's last filled line, so after volume=3 and before the blank line; a missing
    // section goes to the end, after closing an unfinished last line. Of two equal keys only the
    // first changes, which is also the one reading returns.
    const Case cases[] = {
        {"", "[Music configuration]\nconfiguration=1\n"},
        {"[Music configuration]\r\nconfiguration = 0\r\n",
         "[Music configuration]\r\nconfiguration=1\r\n"},
        {"[A]\r\nx=1\r\n\r\n[Music configuration]\r\nvolume=3\r\n\r\n[B]\r\ny=2\r\n",
         "[A]\r\nx=1\r\n\r\n[Music "
         "configuration]\r\nvolume=3\r\nconfiguration=1\r\n\r\n[B]\r\ny=2\r\n"},
        {"[A]\nx=1", "[A]\nx=1\n[Music configuration]\nconfiguration=1\n"},
        {"[music configuration]\nCONFIGURATION=0\nconfiguration=0\n",
         "[music configuration]\nconfiguration=1\nconfiguration=0\n"},
        // Windows editors put a byte-order mark in front: the heading behind it is the same
        // section, and the mark stays.
        {"\xEF\xBB\xBF[Music configuration]\r\nconfiguration=0\r\n",
         "\xEF\xBB\xBF[Music configuration]\r\nconfiguration=1\r\n"},
        {"\xEF\xBB\xBF; music\n[Other]\nk=v\n",
         "\xEF\xBB\xBF; music\n[Other]\nk=v\n[Music configuration]\nconfiguration=1\n"},
    };
    for (const Case& c : cases) {
        Write(c.before);
        // The write must succeed before the content is compared; otherwise Read would just show
        // the old bytes.
        ASSERT_TRUE(side_windows::WriteMusicSetting(file_, 1));
        EXPECT_EQ(Read(), c.after) << c.before;
        EXPECT_EQ(side_windows::ReadMusicSetting(file_), 1) << c.before;
    }
}

TEST_F(MusicFile, ReadAndWriteAgreeThroughManyWrites) {
    Write("\xEF\xBB\xBF[Music configuration]\r\nconfiguration=1\r\n");
    // Starts with 0 against a stored 1, so each write changes the value. If the mark hid the
    // heading from the writer, every round would risk adding another section.
    for (int value : {0, 1, 0, 1, 0}) {
        ASSERT_TRUE(side_windows::WriteMusicSetting(file_, value));
        EXPECT_EQ(side_windows::ReadMusicSetting(file_), value);
    }
    EXPECT_EQ(Read(), "\xEF\xBB\xBF[Music configuration]\r\nconfiguration=0\r\n")
        << "one section, one key";
}

TEST_F(MusicFile, WritesAtomicallyAndReadsBack) {
    Write("[A]\r\nx=1\r\n");
    ASSERT_TRUE(side_windows::WriteMusicSetting(file_, 1));
    EXPECT_EQ(Read(), "[A]\r\nx=1\r\n[Music configuration]\r\nconfiguration=1\r\n");
    EXPECT_EQ(side_windows::ReadMusicSetting(file_), 1);
    ASSERT_TRUE(side_windows::WriteMusicSetting(file_, 0));
    EXPECT_EQ(side_windows::ReadMusicSetting(file_), 0);
    // Only the file itself is left: the temporary one was renamed over it.
    int entries = 0;
    // Counts whatever lies in the folder; a leftover temporary file would make it 2.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
    EXPECT_EQ(entries, 1);
}

}  // namespace
