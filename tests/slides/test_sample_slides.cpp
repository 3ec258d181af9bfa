// The slides and rankings against the sample web: every platform and channel gives its
// carousel, and lizhou-cli prints the lists and carousels as the sections show them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/settings.h"
#include "base/url_read.h"
#include "extract/gbk_literal.h"
#include "extract/text.h"
#include "sampleweb/sample_web.h"
#include "slides/fetch_slides.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

class SampleSlides : public ::testing::Test {
protected:
    void SetUp() override {
        web_.WriteSettings(Ini());
        settings_ = base::Settings::Load(Ini());
    }

    std::filesystem::path Ini() const { return folder_ / "lizhou.ini"; }

    // Test texts are GBK while the program takes and prints UTF-8, so arguments are converted here
    // and output lines are converted back before they are compared with GBK text.
    testsupport::CliOutcome Cli(const std::vector<Text>& gbkArguments) const {
        std::vector<std::string> arguments = {"--settings", Ini().string()};
        for (const Text& argument : gbkArguments) arguments.push_back(web::TextToUtf8(argument));
        return testsupport::RunCli(arguments);
    }

    sampleweb::SampleWeb web_;
    testsupport::ScratchFolder folder_{"slides"};
    base::Settings settings_;
};

TEST_F(SampleSlides, EveryPlatformAndChannelHasItsCarousel) {
    for (const auto& button : slides::PlatformButtons()) {
        for (int channel = 0; channel < slides::kChannelCount; ++channel) {
            const std::string where = std::string(button.caption) + " " + std::to_string(channel);
            std::vector<slides::SlideItem> handed;
            const auto fetch =
                slides::FetchSlides(settings_, button.platform, channel, {},
                                    [&](const slides::SlideItem& item) { handed.push_back(item); });
            EXPECT_TRUE(fetch.outcome.Success()) << where;
            ASSERT_EQ(fetch.items.size(), 6u) << where;
            EXPECT_EQ(handed, fetch.items) << where;
            for (const auto& item : fetch.items) {
                EXPECT_FALSE(item.title.empty()) << where;
                EXPECT_TRUE(extract::Contains(item.link, "/watch/")) << where;
            }
            // The first entry's picture is an absolute http address the sample web serves,
            // except where the rule puts "https:" in front of every picture (iQIYI 综艺).
            const Text& picture = fetch.items[0].pictureAddress;
            if (picture.rfind("http://", 0) == 0)
                EXPECT_GT(base::ReadUrlBytes(picture, 5).size(), 1000u) << where;
            else
                EXPECT_EQ(where, std::string("爱奇艺 3"_gbk));
        }
    }
}

TEST_F(SampleSlides, CliPrintsOneLinePerEntry) {
    const auto run = Cli({"slides", "优酷"_gbk, "电影"_gbk});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = testsupport::Lines(run.out);
    ASSERT_EQ(lines.size(), 6u);
    // 序号, 片名 (from \u escapes), 图片地址 ("http:" + a protocol-relative address), 链接地址
    const auto first = extract::Split(web::Utf8ToText(lines[0]), "\t");
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0], "1");
    EXPECT_TRUE(extract::Contains(first[1], "·优酷电影1"_gbk)) << first[1];
    EXPECT_EQ(first[2].rfind("http://127.0.0.1:", 0), 0u);
    // substr(5) cuts "http:" off the root and leaves the part from // on, to which the rule adds
    // "https:".
    EXPECT_EQ(first[3], "https:" + web_.Root().substr(5) + "/watch/YoukuFilm/1.html");
    EXPECT_TRUE(run.err.empty());

    // A missing channel and an unknown one are both usage errors with exit code 2.
    EXPECT_EQ(Cli({"slides", "优酷"_gbk}).exitCode, 2);
    EXPECT_EQ(Cli({"slides", "优酷"_gbk, "纪录片"_gbk}).exitCode, 2);
}

TEST_F(SampleSlides, CliRankingsPrintsSeventeenFilmAndTvRows) {
    const auto run = Cli({"rankings", "日本"_gbk});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = testsupport::Lines(run.out);
    // Seventeen film rows and then seventeen tv rows, whatever the number of entries found; the
    // first tv row is therefore at index 17.
    ASSERT_EQ(lines.size(), 34u);
    EXPECT_EQ(lines[0].substr(0, 7), "film\t1\t");
    EXPECT_TRUE(extract::Contains(web::Utf8ToText(lines[0]), "京都"_gbk));
    // 日本 has five films: rows 6 to 17 keep their number only.
    EXPECT_EQ(lines[5], "film\t6\t\t\t\t");
    EXPECT_EQ(lines[17].substr(0, 5), "tv\t1\t");
    EXPECT_EQ(lines[33], "tv\t17\t\t\t\t");
    // Links and pictures come without the JSON's backslashes.
    EXPECT_EQ(lines[0].find('\\'), std::string::npos);
    EXPECT_EQ(Cli({"rankings", "周末"_gbk}).exitCode, 2);
}

TEST_F(SampleSlides, CliTracesAFailedFetchOnStderr) {
    // A port nobody listens on: the rows stay empty and stderr says why.
    std::filesystem::path ini = folder_ / "closed.ini";
    {
        std::ofstream out(ini);
        out << "[rankings]\nDoubanListService=http://127.0.0.1:9\nMaoyanSite=http://127.0.0.1:9\n"
               "[slides]\nPPTVHome=http://127.0.0.1:9\n";
    }
    auto run =
        testsupport::RunCli({"--settings", ini.string(), "rankings", web::TextToUtf8("评价"_gbk)});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(testsupport::Lines(run.out).size(), 34u);
    const auto errors = testsupport::Lines(run.err);
    ASSERT_EQ(errors.size(), 2u) << run.err;
    EXPECT_EQ(errors[0].rfind("fetch failed\thttp://127.0.0.1:9/j/search_subjects?type=movie", 0),
              0u);
    EXPECT_NE(errors[0].find("\tconnect"), std::string::npos) << errors[0];

    run = testsupport::RunCli(
        {"--settings", ini.string(), "slides", "PPTV", web::TextToUtf8("首页"_gbk)});
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err.rfind("fetch failed\thttp://127.0.0.1:9/\t", 0), 0u) << run.err;
}

}  // namespace
