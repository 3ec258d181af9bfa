// The [apisites] section and the search timeout as lizhou.ini gives them, and the
// addresses an API source is asked at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "search/api_asking.h"
#include "search/api_sources.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

// Writes ini text to a scratch lizhou.ini and reads it back through base::Settings, so the tests
// cover the way from file bytes to settings. A second Load in one test replaces the whole file,
// which lets the tables below run many contents in one folder.
class ApiSourcesFile : public ::testing::Test {
protected:
    // content: GBK literals, written as the UTF-8 file users keep.
    base::Settings Load(const Text& content) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before Load opens the same file. A named stream could still hold unwritten text at that
        // point.
        std::ofstream(file_, std::ios::binary) << web::TextToUtf8(content);
        return base::Settings::Load(file_);
    }

    testsupport::ScratchFolder folder_{"apisites"};
    std::filesystem::path file_ = folder_ / "lizhou.ini";
};

TEST_F(ApiSourcesFile, KeepsTheFileOrderAddsTheFinalSlashAndChecksNames) {
    const auto settings = Load(
        "[apisites]\n"
        "zeta=http://z.example/api.php/provide/vod/\n"
        "新源 = http://x.example/api.php/provide/vod\n"_gbk
        "花园影视=http://h.example/api.php/provide/vod/\n"_gbk
        "Alpha=http://a.example/api.php/provide/vod/\n"
        "关闭的源=\n"_gbk
        "zeta=http://again.example/api.php/provide/vod/\n"
        "[sites]\n"
        "1=http://127.0.0.1:1/s1\n");
    // Six entries give three sources and two problems: the resource site's name and the second
    // zeta are refused with a message, while the empty 关闭的源 is dropped without one. The first zeta
    // keeps its address.
    const auto list = search::ReadApiSources(settings);
    ASSERT_EQ(list.sources.size(), 3u);
    EXPECT_EQ(list.sources[0].name, "zeta") << "file order, not sorted";
    EXPECT_EQ(list.sources[0].address, "http://z.example/api.php/provide/vod/");
    EXPECT_EQ(list.sources[1].name, "新源"_gbk);
    EXPECT_EQ(list.sources[1].address, "http://x.example/api.php/provide/vod/")
        << "the final / added";
    EXPECT_EQ(list.sources[2].name, "Alpha") << "names keep their letter case";
    ASSERT_EQ(list.problems.size(), 2u);
    EXPECT_NE(list.problems[0].find("\"花园影视\" is the name of a resource site"_gbk), Text::npos)
        << list.problems[0];
    EXPECT_NE(list.problems[1].find("\"zeta\" is named twice"), Text::npos) << list.problems[1];
    // The result points into the list passed in, not to a copy, so it is good only while that
    // vector is neither changed nor destroyed.
    EXPECT_EQ(search::ApiSourceNamed(list.sources, "新源"_gbk), &list.sources[1]);
    EXPECT_EQ(search::ApiSourceNamed(list.sources, "关闭的源"_gbk), nullptr)
        << "an empty address is off";
    EXPECT_EQ(settings.SiteRoot(1), "http://127.0.0.1:1/s1") << "the other sections read as before";
}

TEST_F(ApiSourcesFile, AScriptsOwnAddressTakesNoFinalSlash) {
    const auto list =
        search::ReadApiSources(Load("[apisites]\n"
                                    "old=http://o.example/inc/api.php\n"
                                    "xml=http://x.example/api.php/provide/vod/at/xml\n"
                                    "ldg=http://l.example/api/ldg.xml.php\n"
                                    "key=http://k.example/api.php/provide/vod?token=k1\n"));
    // The ending decides: a last path part ending in .php stays as it is, even with .xml before
    // it, while /at/xml gets its slash.
    ASSERT_EQ(list.sources.size(), 4u);
    EXPECT_EQ(list.sources[0].address, "http://o.example/inc/api.php");
    EXPECT_EQ(list.sources[1].address, "http://x.example/api.php/provide/vod/at/xml/");
    EXPECT_EQ(list.sources[2].address, "http://l.example/api/ldg.xml.php");
    EXPECT_EQ(search::ApiSearchAddress(list.sources[0], "a"),
              "http://o.example/inc/api.php?ac=videolist&wd=a");
    // An address with a query of its own keeps it and takes the interface's after "&".
    EXPECT_EQ(list.sources[3].address, "http://k.example/api.php/provide/vod?token=k1");
    // A second "?" would become part of the token's value, so the joining character depends on
    // whether the address already has a query.
    EXPECT_EQ(search::ApiSearchAddress(list.sources[3], "a"),
              "http://k.example/api.php/provide/vod?token=k1&ac=videolist&wd=a");
    EXPECT_EQ(search::ApiDetailAddress(list.sources[3], "7"),
              "http://k.example/api.php/provide/vod?token=k1&ac=videolist&ids=7");
}

TEST_F(ApiSourcesFile, NoSectionGivesNoSources) {
    const auto list = search::ReadApiSources(Load("[sites]\n1=http://127.0.0.1:1/s1\n"));
    EXPECT_TRUE(list.sources.empty());
    EXPECT_TRUE(list.problems.empty());
}

TEST_F(ApiSourcesFile, AnEmptySiteRootSwitchesThatSiteOff) {
    const auto settings =
        Load("[sites]\n1=http://127.0.0.1:1/s1\n7=\n8 = \n9=http://127.0.0.1:1/s9\n");
    // 7 and 8 are switched off; the sites not named keep the built-in value, which is off too.
    for (int site = 1; site <= base::kSiteCount; ++site)
        EXPECT_EQ(settings.SiteOn(site), site == 1 || site == 9) << site;
    EXPECT_FALSE(base::Settings::Defaults().siteTimeoutSeconds.has_value());
}

TEST_F(ApiSourcesFile, SiteTimeoutTakesWholePositiveSecondsOnly) {
    struct Case {
        const char* value;
        std::optional<int> seconds;
    };
    // Blanks around the number are dropped, so " 12 " gives 12. The last value does not fit a
    // 32-bit int and counts as unset; it is not cut to a largest value.
    const Case cases[] = {{"5", 5},
                          {" 12 ", 12},
                          {"0", std::nullopt},
                          {"-3", std::nullopt},
                          {"2.5", std::nullopt},
                          {"soon", std::nullopt},
                          {"", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(Load(Text("[search]\nSiteTimeout=") + c.value + "\n").siteTimeoutSeconds,
                  c.seconds)
            << c.value;
    EXPECT_EQ(Load("[sites]\n1=http://a\n").siteTimeoutSeconds, std::nullopt)
        << "unset: the fetch's own limit";
}

TEST_F(ApiSourcesFile, ApiPagesAndApiParallelArePositiveCountsWithACeiling) {
    struct Case {
        const char* value;
        int pages, parallel;
    };
    // Without a usable count the defaults hold, 3 pages and 16 parallel; 0 and -2 fall back to
    // them too and are not raised to 1. Too large a number is cut to its own ceiling: 999 gives 50
    // pages and 64 parallel.
    const Case cases[] = {{"", 3, 16},   {"1", 1, 1},     {"5", 5, 5},    {"0", 3, 16},
                          {"-2", 3, 16}, {"many", 3, 16}, {"50", 50, 50}, {"999", 50, 64}};
    for (const auto& c : cases) {
        const auto settings =
            Load(Text("[search]\nApiPages=") + c.value + "\nApiParallel=" + c.value + "\n");
        EXPECT_EQ(settings.apiPages, c.pages) << c.value;
        EXPECT_EQ(settings.apiParallel, c.parallel) << c.value;
        // The counts are already bounded in the settings, and the source settings must carry them
        // on unchanged.
        const auto more = search::LoadSourceSettings(settings);
        EXPECT_EQ(more.apiPages, c.pages) << c.value;
        EXPECT_EQ(more.apiParallel, c.parallel) << c.value;
    }
}

TEST(ApiSourceAddresses, SearchAndDetailQueries) {
    const search::ApiSource source{"源"_gbk, "http://127.0.0.1:9/api.php/provide/vod/"};
    // The word is held as GBK and has to become UTF-8 before it is percent-encoded: 星 gives E6 98
    // 9F. A raw & would end wd and start another parameter.
    EXPECT_EQ(search::ApiSearchAddress(source, "星河 A&b"_gbk),
              "http://127.0.0.1:9/api.php/provide/vod/?ac=videolist&wd=%E6%98%9F%E6%B2%B3%20A%26b")
        << "UTF-8, percent-encoded";
    EXPECT_EQ(search::ApiSearchAddress(source, ""),
              "http://127.0.0.1:9/api.php/provide/vod/?ac=videolist&wd=");
    EXPECT_EQ(search::ApiDetailAddress(source, "417"),
              "http://127.0.0.1:9/api.php/provide/vod/?ac=videolist&ids=417");
    // Left raw, & would start a second ac parameter and # would cut off the rest as a fragment.
    EXPECT_EQ(search::ApiDetailAddress(source, "4&ac=x#y z"),
              "http://127.0.0.1:9/api.php/provide/vod/?ac=videolist&ids=4%26ac%3Dx%23y%20z")
        << "an id from the answer cannot add to the query";
    EXPECT_EQ(search::ApiDetailAddress(source, "a/b+c=="),
              "http://127.0.0.1:9/api.php/provide/vod/?ac=videolist&ids=a%2Fb%2Bc%3D%3D")
        << "ids with /, + and = as some sources give them";
    EXPECT_EQ(search::ApiLoadingText({"源"_gbk}), "源正在加载中..."_gbk);
    EXPECT_EQ(search::ApiLoadingText({"甲"_gbk, "乙"_gbk}), "甲、乙正在加载中..."_gbk);
    // One or two names are written out in full; of five, the first three are shown and the number
    // counts the whole list, not the two left out.
    EXPECT_EQ(search::ApiLoadingText({"a", "b", "c", "d", "e"}),
              "a、b、c等5个来源正在加载中..."_gbk);
}

}  // namespace
