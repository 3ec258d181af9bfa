// The source list kept in lizhou.ini: read, edited, saved with every other line kept, and
// what the search reads of it afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/ini_file.h"
#include "base/ini_text.h"
#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "search/api_sources.h"
#include "search/site_table.h"
#include "sources/source_store.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

namespace fs = std::filesystem;
using sources::SourceList;

class SourceFile : public ::testing::Test {
protected:
    // Binary mode keeps the CRLF ends as given. The stream is a temporary, closed at the end of
    // the statement, so the file is whole before a store reads it.
    void Write(const std::string& content) { std::ofstream(file_, std::ios::binary) << content; }
    std::string Read() const { return base::ReadFileBytes(file_); }

    // The order of these members matters: they are initialised as declared, and folder_ and file_
    // are built from scratch_.
    testsupport::ScratchFolder scratch_{"sources"};
    const fs::path folder_ = scratch_.Path();
    const fs::path file_ = folder_ / "lizhou.ini";
};

// A file written by hand: a mark, CRLF, comments in and around the source sections.
const std::string kHandWritten =
    "\xEF\xBB\xBF; my sources, kept by hand\r\n"
    "[config]\r\n"
    "Probe=http://127.0.0.1:9/\r\n"
    "\r\n"
    "[sites]\r\n"
    "; the two I use\r\n"
    "1=http://127.0.0.1:9/s1\r\n"
    "7=http://127.0.0.1:9/s7\r\n"
    "\r\n"
    "# API sources below\r\n"
    "[apisites]\r\n"
    "\xE6\xA0\x97\xE5\xAD\x90=http://127.0.0.1:9/api.php/provide/vod/\r\n"  // 栗子
    "; the broken one\r\n"
    "broken=http://127.0.0.1:9/broken/\r\n"
    "\r\n"
    "[markers]\r\n"
    "Tencent=qq.com\r\n";

TEST_F(SourceFile, ReadsTheSitesAndTheApiSourcesInSearchOrder) {
    // This puts a second [apisites] section at the end. Its sources follow those of the first, so
    // 栗子, broken, spare and empty stand at indexes 16 to 19.
    Write(kHandWritten + "[apisites]\r\n;off spare=http://127.0.0.1:9/spare/\r\nempty=\r\n");
    const sources::SourceStore store(file_);
    const auto& all = store.List().All();
    ASSERT_EQ(all.size(), 16u + 4u);
    EXPECT_EQ(all[0].name, search::Sites()[0].name) << "the site table's name";
    EXPECT_TRUE(all[0].on);
    EXPECT_EQ(all[0].address, "http://127.0.0.1:9/s1");
    // Index 1 is site 2, which has no line in [sites]. It is listed all the same, off and with an
    // empty address, so a site's index is its number less one.
    EXPECT_FALSE(all[1].on);
    EXPECT_EQ(all[1].address, "");
    EXPECT_TRUE(all[6].on);
    EXPECT_EQ(all[16].name, "栗子"_gbk);
    EXPECT_EQ(all[17].name, "broken");
    EXPECT_EQ(all[18].name, "spare");
    EXPECT_FALSE(all[18].on) << "a ;off line";
    EXPECT_EQ(all[18].address, "http://127.0.0.1:9/spare/") << "off keeps the address";
    EXPECT_FALSE(all[19].on) << "NAME= is off";
    EXPECT_TRUE(store.List().AnyOn());
    EXPECT_FALSE(SourceList().AnyOn());
}

TEST(SourceLines, ALineWhoseNameReadsAsNothingIsNoSourceAndStaysAsItStands) {
    // The zero bytes come from a counted std::string, since a literal would end at the first of
    // them.
    const std::string text = std::string("[apisites]\r\n") + std::string(3, '\0') +
                             "=http://a.test/\r\nok=http://b.test/\r\n";
    base::IniText ini(text);
    const auto list = sources::SourceList::FromIni(ini);
    ASSERT_EQ(list.All().size(), 17u);
    EXPECT_EQ(list.All()[16].name, "ok");
    // Writing may touch only the lines that were read as sources. A section written anew from the
    // list would lose the line with the zero bytes.
    list.WriteInto(ini);
    EXPECT_NE(ini.Content().find(std::string(3, '\0') + "=http://a.test/"), std::string::npos)
        << "not the program's line";
    EXPECT_EQ(sources::SourceList::FromIni(base::IniText(ini.Content())).All().size(), 17u);
}

TEST_F(SourceFile, AHandWrittenFileKeepsItsLinesThroughTenEdits) {
    Write(kHandWritten);
    sources::SourceStore store(file_);
    using Edit = std::function<sources::EditRefusal(SourceList&)>;
    // Indexes refer to the list as each edit finds it. 栗子 is 16 and broken 17; 新站 is added at 18
    // and moves up to 17, which pushes broken to 18, where it is renamed and at last removed. In
    // another order the edits would hit other sources.
    const Edit edits[] = {
        [](SourceList& l) { return l.SetOn(6, false); },                             // site 7 off
        [](SourceList& l) { return l.SetAddress(2, "http://127.0.0.1:9/s3"); },      // site 3 given
        [](SourceList& l) { return l.SetOn(2, true); },                              // and on
        [](SourceList& l) { return l.Add("新站"_gbk, "http://127.0.0.1:9/new/"); },  // added
        [](SourceList& l) { return l.Move(18, -1); },                                // moved up
        [](SourceList& l) { return l.SetOn(16, false); },                            // 栗子 off
        [](SourceList& l) { return l.Rename(18, "断流"_gbk); },                      // renamed
        [](SourceList& l) { return l.SetAddress(0, "http://127.0.0.1:9/s1b"); },     // site 1 moved
        [](SourceList& l) { return l.SetOn(16, true); },  // 栗子 on again
        [](SourceList& l) { return l.Remove(18); },       // removed
    };
    for (const auto& edit : edits) {
        // Each edit is saved before the next one, so the file goes through ten saves and a small
        // slip in an untouched line would show in the end.
        const auto outcome = store.Change(edit);
        ASSERT_TRUE(outcome.Saved()) << web::TextToUtf8(outcome.refusal) << outcome.saveError;
    }
    // The comment "; the broken one" outlives the source it stood above. Site 3 is put in by its
    // number between 1 and 7, and site 7 stays in its place with its address behind ;off.
    const std::string expected =
        "\xEF\xBB\xBF; my sources, kept by hand\r\n"
        "[config]\r\n"
        "Probe=http://127.0.0.1:9/\r\n"
        "\r\n"
        "[sites]\r\n"
        "; the two I use\r\n"
        "1=http://127.0.0.1:9/s1b\r\n"
        "3=http://127.0.0.1:9/s3\r\n"
        ";off 7=http://127.0.0.1:9/s7\r\n"
        "\r\n"
        "# API sources below\r\n"
        "[apisites]\r\n"
        "\xE6\xA0\x97\xE5\xAD\x90=http://127.0.0.1:9/api.php/provide/vod/\r\n"
        "\xE6\x96\xB0\xE7\xAB\x99=http://127.0.0.1:9/new/\r\n"  // 新站, moved above 断流 and kept
        "; the broken one\r\n"
        "\r\n"
        "[markers]\r\n"
        "Tencent=qq.com\r\n";
    EXPECT_EQ(Read(), expected);

    // What the search reads from it.
    const auto settings = base::Settings::Load(file_);
    // Settings go by the site's number, from 1, and the list by index, from 0: what SetAddress(0)
    // wrote is read back as SiteRoot(1).
    EXPECT_EQ(settings.SiteRoot(1), "http://127.0.0.1:9/s1b");
    EXPECT_EQ(settings.SiteRoot(3), "http://127.0.0.1:9/s3");
    EXPECT_EQ(settings.SiteRoot(7), "") << "off";
    const auto api = search::ReadApiSources(settings);
    ASSERT_EQ(api.sources.size(), 2u);
    EXPECT_EQ(api.sources[0].name, "栗子"_gbk);
    EXPECT_EQ(api.sources[1].name, "新站"_gbk);
    EXPECT_TRUE(api.problems.empty());
    EXPECT_EQ(sources::SourceStore(file_).List().All().size(), 18u) << "read back as written";
}

TEST_F(SourceFile, ASaveIntoAReadOnlyFileIsReportedAndTheChangeIsKept) {
    Write(kHandWritten);
    fs::permissions(file_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    sources::SourceStore store(file_);
    const auto outcome = store.Change([](SourceList& l) { return l.SetOn(0, false); });
    // Made says that the list took the edit, Saved that the file holds it too; here the two part.
    EXPECT_TRUE(outcome.Made());
    EXPECT_FALSE(outcome.Saved());
    EXPECT_NE(outcome.saveError.find("read-only"), std::string::npos) << outcome.saveError;
    EXPECT_FALSE(store.List().All()[0].on) << "kept in memory";
    EXPECT_EQ(Read(), kHandWritten) << "the file is as it was";

    fs::permissions(file_, fs::perms::owner_write, fs::perm_options::add);
    // This edit is about index 6. Finding index 0 off in the file afterwards shows that a save
    // writes the whole list and not just the latest change.
    EXPECT_TRUE(store.Change([](SourceList& l) { return l.SetOn(6, false); }).Saved());
    EXPECT_FALSE(sources::SourceStore(file_).List().All()[0].on)
        << "the next save carries the kept change";
}

TEST(SourceEdits, AreRefusedWhereTheyMakeNoSense) {
    SourceList list;
    // The one API source, at index 16, is both the first, which cannot move up, and the last,
    // which cannot move down.
    ASSERT_TRUE(list.Add("a", "http://a.test/").empty());
    struct Case {
        const char* what;
        std::function<sources::EditRefusal(SourceList&)> edit;
    };
    const Case cases[] = {
        {"a site without an address switched on", [](SourceList& l) { return l.SetOn(0, true); }},
        {"a site renamed", [](SourceList& l) { return l.Rename(0, "x"); }},
        {"a site removed", [](SourceList& l) { return l.Remove(0); }},
        {"a site moved", [](SourceList& l) { return l.Move(0, 1); }},
        {"the first API source moved up into the sites",
         [](SourceList& l) { return l.Move(16, -1); }},
        {"the last moved down", [](SourceList& l) { return l.Move(16, 1); }},
        {"a name used twice", [](SourceList& l) { return l.Add("a", "http://b.test/"); }},
        {"a site's name", [](SourceList& l) { return l.Add(l.All()[3].name, "http://b.test/"); }},
        {"a name with =", [](SourceList& l) { return l.Add("x=y", "http://b.test/"); }},
        {"an address that is no web address",
         [](SourceList& l) { return l.SetAddress(16, "ftp://x"); }},
        {"an address with a blank", [](SourceList& l) { return l.SetAddress(0, "http://a b"); }},
        {"no such source", [](SourceList& l) { return l.SetOn(99, false); }},
    };
    for (const Case& c : cases) {
        // Each case gets its own copy, so an edit that went through could not change what the next
        // one meets. An empty refusal means the edit was made.
        SourceList copy = list;
        EXPECT_FALSE(c.edit(copy).empty()) << c.what;
    }
    EXPECT_EQ(list.FreeName("a"), "a2");
    EXPECT_EQ(list.FreeName("b"), "b");
    // The result counts the sources switched. "a" is on already and no site has an address, so it
    // is 0. Then "a" goes off and site 5 gets an address, which does not switch it on by itself,
    // so the next call gives 2.
    EXPECT_EQ(list.SwitchAllOn(), 0);
    ASSERT_TRUE(list.SetOn(16, false).empty());
    ASSERT_TRUE(list.SetAddress(4, "http://s5.test").empty());
    EXPECT_EQ(list.SwitchAllOn(), 2) << "every source with an address";
}

}  // namespace
