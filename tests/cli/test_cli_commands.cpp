// lizhou-cli config, search and list, run as a program against the sample web.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "search/site_table.h"
#include "support/cli_process.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

using testsupport::Lines;

// The two streams are kept apart because results go to stdout and the progress texts to stderr,
// and the tests count the lines of each.
struct CliRun {
    int exitCode;
    std::vector<std::string> out;  // stdout lines, UTF-8
    std::vector<std::string> err;  // stderr lines, UTF-8
};

// Arguments are UTF-8, as a shell would pass them.
class CliTest : public ::testing::Test {
protected:
    CliRun Cli(const std::string& configName, std::vector<std::string> arguments) {
        const auto ini = folder_ / "lizhou.ini";
        // The settings are written anew on each call, so one test can run the program against
        // several documents in turn, as ConfigModes does.
        web_.WriteSettings(ini, configName);
        arguments.insert(arguments.begin(), {"--settings", ini.string()});
        const auto outcome = testsupport::RunCli(arguments);
        return {outcome.exitCode, Lines(outcome.out), Lines(outcome.err)};
    }

    static std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

    // The program fetches from this while it runs, so it has to live through every Cli call of a
    // test. Each test gets its own, as GoogleTest builds a new fixture for each.
    sampleweb::SampleWeb web_;
    testsupport::ScratchFolder folder_{"cli"};
};

TEST_F(CliTest, ConfigPrintsTheCutValuesAndTheMode) {
    const auto run = Cli("update", {"config"});
    ASSERT_EQ(run.exitCode, 0);
    const auto root = web_.Root();
    const std::vector<std::string> keys = {"BBH", "XZDZ", "TZ1", "TZ2", "MS",    "JX1",
                                           "JX2", "JX3",  "JX4", "JX5", "BFYGG", "mode"};
    ASSERT_EQ(run.out.size(), keys.size());
    // Only the part before the first tab is compared, which fixes the names and their order;
    // selected values follow below.
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(run.out[i].substr(0, run.out[i].find('\t')), keys[i]);
    EXPECT_EQ(run.out[0], "BBH\tv1.7");
    // Line breaks inside a value are printed as the characters \r\n, with backslashes, so that
    // each value stays on one line and the line count above holds.
    EXPECT_EQ(
        run.out[2],
        U("TZ1\t发现新版本 v1.7\\r\\n修复了搜索偶尔中断的问题\\r\\n新增两个解析接口\\r\\n请前往下载页面更新"_gbk));
    EXPECT_EQ(run.out[4], "MS\t1");
    EXPECT_EQ(run.out[5], "JX1\t" + root + "/jx1/?url=");
    EXPECT_EQ(run.out[11], "mode\tupdate");
}

TEST_F(CliTest, ConfigModes) {
    struct Case {
        const char* document;
        const char* mode;
    };
    const Case cases[] = {
        {"normal", "mode\trun"}, {"end", "mode\tend"}, {"notice", "mode\tnotice"}};
    for (const auto& c : cases) {
        const auto run = Cli(c.document, {"config"});
        // back() on an empty vector is undefined, so a run without output has to end the test
        // here.
        ASSERT_FALSE(run.out.empty());
        EXPECT_EQ(run.out.back(), c.mode);
    }
}

TEST_F(CliTest, SearchAsJsonGivesOneObjectARowThenTheMessageThenOneASite) {
    const auto run = Cli("normal", {"search", "--json", U("星河"_gbk)});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.out.size(), 3u + 16u);
    // The output is the rows, one message and 16 site records, so the number of rows is what
    // remains: 40 lines would mean 23 rows. The check above asks for 19 lines, which is at least
    // two rows.
    const int rows = static_cast<int>(run.out.size()) - 1 - 16;
    for (int i = 0; i < rows; ++i) {
        const auto& line = run.out[i];
        EXPECT_EQ(line.rfind("{\"index\": " + std::to_string(i + 1) + ", \"title\": \"", 0), 0u)
            << line;
        for (const char* key :
             {"\"site\": \"", "\"address\": \"", "\"category\": \"", "\"updated\": \""})
            EXPECT_NE(line.find(key), std::string::npos) << line;
        EXPECT_NE(line.find(U("星河"_gbk)), std::string::npos) << line;
        EXPECT_EQ(line.back(), '}');
    }
    // Rows take the indexes 0 to rows - 1, so the message is at rows and the record of site n at
    // rows + n.
    EXPECT_EQ(run.out[rows], U("{\"message\": \"资源已全部加载完毕！总共加载了"_gbk +
                               std::to_string(rows) + "个与【星河】有关的资源。\"}"_gbk));
    // One record a site, in table order; the sample web answers every site.
    int recordedRows = 0;
    for (int site = 1; site <= 16; ++site) {
        const auto& line = run.out[rows + site];
        const std::string head = "{\"site\": \"" + U(search::Sites()[site - 1].name) +
                                 "\", \"status\": 200, " +
                                 "\"failure\": \"none\", \"incomplete\": false, \"rows\": ";
        ASSERT_EQ(line.rfind(head, 0), 0u) << line;
        // What follows the prefix starts with the count, and stoi stops at the comma behind it.
        recordedRows += std::stoi(line.substr(head.size()));
        EXPECT_NE(line.find(", \"ms\": "), std::string::npos) << line;
    }
    // The counts of the sites have to add up to the rows printed, so a row that was lost or
    // counted twice would show.
    EXPECT_EQ(recordedRows, rows);
    // Every site's status text on stderr, in table order.
    ASSERT_EQ(run.err.size(), 17u);
    // The opening text takes index 0, which puts the text of site n at index n.
    EXPECT_EQ(run.err[0], U("正在加载资源中..."_gbk));
    EXPECT_EQ(run.err[1], U("花园影视资源正在加载中..."_gbk));
    EXPECT_EQ(run.err[12], U("九七资源网正在加载中..."_gbk));
    EXPECT_EQ(run.err[16], U("C值资源站正在加载中..."_gbk));
}

TEST_F(CliTest, ListPrintsTabSeparatedRowsAndTheShortMessage) {
    const auto run = Cli("normal", {"list"});
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_GE(run.out.size(), 2u);
    const int rows = static_cast<int>(run.out.size()) - 1;
    for (int i = 0; i < rows; ++i) {
        const auto& line = run.out[i];
        // Five tabs make six cells. An empty cell keeps its tab, so the count holds for rows with
        // missing values too.
        EXPECT_EQ(std::count(line.begin(), line.end(), '\t'), 5) << line;
        EXPECT_EQ(line.substr(0, line.find('\t')), std::to_string(i + 1));
        EXPECT_EQ(line.find("&nbsp;"), std::string::npos) << line;
    }
    EXPECT_EQ(run.out.back(),
              U("资源已全部加载完毕！总共加载了"_gbk + std::to_string(rows) + "个资源。"_gbk));
    // Unlike search, list prints no opening text: the first of its six lines already names a site.
    ASSERT_EQ(run.err.size(), 6u);
    EXPECT_EQ(run.err[0], U("极速云资源正在加载中..."_gbk));
    EXPECT_EQ(run.err[5], U("影视资源帝国正在加载中..."_gbk));
}

TEST_F(CliTest, UsageErrors) {
    // search takes exactly one word, list and config take no argument.
    const std::vector<std::vector<std::string>> usages = {
        {"search"}, {"search", "a", "b"}, {"list", "extra"}, {"config", "extra"}};
    for (const auto& arguments : usages)
        EXPECT_EQ(Cli("normal", arguments).exitCode, 2) << arguments[0];
}

}  // namespace
