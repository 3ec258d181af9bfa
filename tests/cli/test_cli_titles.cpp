// lizhou-cli search --titles and the title groups of --json, against the sample web's
// sources that share titles, with the sources' records of a lizhou.db beside the settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "history/database.h"
#include "history/record_store.h"
#include "history/source_health_store.h"
#include "sampleweb/api_mirrors.h"
#include "sampleweb/sample_web.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

using testsupport::Lines;

std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

class CliTitlesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The sixteen sites off; the sample web's three sources of the same titles.
        std::ofstream ini(folder_ / "lizhou.ini");
        const std::string api = "/api.php/provide/vod/";
        ini << "[apisites]\n"
            << U("栗子采集"_gbk) << "=" << web_.Root() << "/api/lizi" << api << "\n";
        for (const sampleweb::ApiMirror& mirror : sampleweb::ApiMirrors())
            ini << mirror.name << "=" << web_.Root() << "/api/" << mirror.key << api << "\n";
    }

    testsupport::CliOutcome Cli(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {"--settings", (folder_ / "lizhou.ini").string()});
        return testsupport::RunCli(arguments);
    }

    sampleweb::SampleWeb web_;
    testsupport::ScratchFolder folder_{"cli-titles"};
};

TEST_F(CliTitlesTest, OneLinePerTitleWithItsSourcesBestFirst) {
    {
        // 栗子备用's lines played before, 栗子采集's failed: they come first and last.
        const auto file = history::DatabaseFile(folder_ / "lizhou.ini");
        history::RecordStore store(history::OpenForWriting(file).db, file);
        ASSERT_TRUE(history::RecordPlay(store, "栗子备用"_gbk, true, 1));
        ASSERT_TRUE(history::RecordPlay(store, "栗子采集"_gbk, false, 2));
    }
    const auto run = Cli({"search", "--titles", U("星河"_gbk)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         U("星河长歌\t国产剧\t\t3\t栗子备用、栗子繁體、栗子采集"_gbk),
                         U("星河彼岸\t科幻片\t\t3\t栗子备用、栗子繁體、栗子采集"_gbk)}));
    EXPECT_NE(run.err.find(U("总共加载了2个与【星河】有关的资源。"_gbk)), std::string::npos)
        << run.err;
}

TEST_F(CliTitlesTest, JsonRowsNameTheirTitleGroup) {
    const auto run = Cli({"search", "--json", U("星河"_gbk)});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    int rows = 0;
    for (const std::string& line : Lines(run.out)) {
        if (line.find("\"index\"") == std::string::npos) continue;
        ++rows;
        // Each title is its own group, whichever source and writing it came in.
        const bool first = line.find(U("星河长歌"_gbk)) != std::string::npos ||
                           line.find(U("星河長歌"_gbk)) != std::string::npos;
        EXPECT_NE(line.find(first ? "\"group\": 1}" : "\"group\": 2}"), std::string::npos) << line;
    }
    EXPECT_EQ(rows, 6);
}

TEST_F(CliTitlesTest, TitlesAndJsonTogetherAreAUsageError) {
    EXPECT_EQ(Cli({"search", "--titles", "--json", U("星河"_gbk)}).exitCode, 2);
}

}  // namespace
