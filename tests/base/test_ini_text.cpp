// The one line-keeping INI writer, and the rule of where the settings live.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/ini_file.h"
#include "base/ini_text.h"
#include "base/settings_place.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class TempFolder : public ::testing::Test {
protected:
    void TearDown() override {
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    }
    testsupport::ScratchFolder scratch_{"initext"};
    const fs::path folder_ = scratch_.Path();
};

TEST(IniText, OwnedLinesAreReplacedWhereTheFirstOneStood) {
    struct Case {
        const char* before;
        std::vector<std::string> lines;
        const char* after;
    };
    const Case cases[] = {
        {"[a]\r\n; keep\r\nx=1\r\n; between\r\ny=2\r\n\r\n[b]\r\nz=3\r\n",
         {"n=9"},
         "[a]\r\n; keep\r\nn=9\r\n; between\r\n\r\n[b]\r\nz=3\r\n"},
        {"[b]\nz=3\n[a]\n; only a comment\n\n[c]\n",
         {"x=1", "y=2"},
         "[b]\nz=3\n[a]\n; only a comment\nx=1\ny=2\n\n[c]\n"},
        {"; top\n", {"x=1"}, "; top\n[a]\nx=1\n"},
        {"\xEF\xBB\xBF[A]\nx=1\n", {}, "\xEF\xBB\xBF[A]\n"},
        {"[a]\nx=1\n[A]\ny=2\n", {"k=v"}, "[a]\nk=v\n[A]\n"},
    };
    for (const Case& c : cases) {
        base::IniText text(c.before);
        text.ReplaceOwnedLines(
            "a", [](std::string_view line) { return base::IniKeyOf(line).has_value(); }, c.lines);
        EXPECT_EQ(text.Content(), c.after) << c.before;
    }
}

TEST(IniText, ReadsSectionsAsTheReaderDoes) {
    const std::string content =
        "\xEF\xBB\xBF[ Sites ]\r\n;off 7=http://a\r\n1 = http://b \r\n[other]\r\n2=x\r\n";
    base::IniText text(content);
    EXPECT_EQ(text.SectionLines("sites"),
              (std::vector<std::string>{";off 7=http://a", "1 = http://b "}));
    EXPECT_EQ(text.Content(), content) << "nothing edited, nothing changed";
    text.Set("SITES", "1", "http://c");
    EXPECT_EQ(base::IniFile::Parse(text.Content()).Value("sites", "1"), "http://c");
    EXPECT_EQ(base::IniFile::Parse(text.Content()).Entries("sites").size(), 1u)
        << "the mark made no second section";
}

TEST_F(TempFolder, AReadOnlyFileIsNotReplaced) {
    const auto file = folder_ / "lizhou.ini";
    std::ofstream(file, std::ios::binary) << "[a]\nx=1\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    std::string why;
    EXPECT_FALSE(base::EditIniFile(
        file, [](base::IniText& text) { text.Set("a", "x", "2"); }, &why));
    EXPECT_NE(why.find("read-only"), std::string::npos) << why;
    EXPECT_EQ(base::ReadFileBytes(file), "[a]\nx=1\n");
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_)) ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file left behind";
}

TEST_F(TempFolder, AWriteIntoAMissingPlaceFailsWithAReason) {
    std::ofstream(folder_ / "plain", std::ios::binary) << "a file, not a folder";
    std::string why;
    EXPECT_FALSE(
        base::WriteFileAtomically(folder_ / "plain" / "lizhou" / "lizhou.ini", "x=1\n", &why));
    EXPECT_NE(why.find("cannot make the folder"), std::string::npos) << why;
}

// A first start on a fresh home: the first change of the settings makes ~/.config/lizhou.
TEST_F(TempFolder, TheFirstSaveMakesTheSettingsFolder) {
    const auto file = folder_ / "home" / ".config" / "lizhou" / "lizhou.ini";
    std::string why;
    ASSERT_TRUE(base::EditIniFile(
        file, [](base::IniText& text) { text.Set("apisites", "A", "http://a/"); }, &why))
        << why;
    EXPECT_EQ(base::IniFile::Parse(base::ReadFileBytes(file)).Value("apisites", "A"), "http://a/");
}

TEST_F(TempFolder, SettingsLiveBesideTheProgramUnlessItsFolderTakesNoFiles) {
    const char* before = std::getenv("XDG_CONFIG_HOME");
    const std::string saved = before ? before : "";
    ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
    const auto xdg = folder_ / "config" / "lizhou";

    EXPECT_EQ(base::SettingsFolder(folder_), folder_) << "a writable folder takes files";
    EXPECT_EQ(base::SettingsFile(folder_), folder_ / "lizhou.ini");
    EXPECT_EQ(base::SettingsFolder(folder_ / "no such folder"), xdg);
    fs::create_directories(folder_ / "usr" / "bin");
    EXPECT_EQ(base::SettingsFolder(folder_ / "usr" / "bin"), xdg) << "an installed program";
    EXPECT_EQ(base::SettingsFile(folder_ / "usr" / "bin"), xdg / "lizhou.ini");

    ::unsetenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    if (home && *home) {
        EXPECT_EQ(base::SettingsFolder(folder_ / "usr" / "bin"),
                  fs::path(home) / ".config" / "lizhou");
    }
    before ? ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(base::SettingsFile(), base::SettingsFile(base::ProgramFolder()));
    EXPECT_EQ(base::ProgramFolder(), fs::read_symlink("/proc/self/exe").parent_path());
}

}  // namespace
