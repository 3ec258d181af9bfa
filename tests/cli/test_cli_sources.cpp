// lizhou-cli sources, settings, and search/check without any source, run as a program
// against the sample web's settings (sixteen sites and its two API sources).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/ini_text.h"
#include "extract/gbk_literal.h"
#include "sampleweb/sample_web.h"
#include "support/cli_process.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "support/shared_lists.h"
#include "web/encoding.h"

namespace {

namespace fs = std::filesystem;
using testsupport::Lines;
using testsupport::RunCli;

// The command line and the output are UTF-8.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }
// The first two names are sources the sample settings already list. The third is not among them
// and is brought in by the import test.
const std::string kBroken = U("断流采集"_gbk);
const std::string kLizi = U("栗子采集"_gbk);
const std::string kDead = U("死站"_gbk);

// Each test gets its own sample web, scratch folder and settings file. The order of the members
// matters: they are initialised as declared, and ini_ is built from folder_, so folder_ has to
// stand before it.
class CliSources : public ::testing::Test {
protected:
    // Writes sixteen sites and two API sources. Tests that need other settings overwrite the file
    // afterwards, and since this runs anew for each test, no change carries over.
    void SetUp() override {
        web_.WriteSettings(ini_, "normal", sampleweb::SampleWeb::ApiSites::Listed);
    }

    // Puts --settings and the scratch path before the subcommand, so a run reads and writes the
    // test's own file. Two arguments are inserted at once, in this order.
    testsupport::CliOutcome Cli(std::vector<std::string> args) {
        args.insert(args.begin(), {"--settings", ini_.string()});
        return RunCli(args);
    }

    sampleweb::SampleWeb web_;
    testsupport::ScratchFolder folder_{"cli-sources"};
    fs::path ini_ = folder_ / "lizhou.ini";
};

TEST_F(CliSources, ListsEverySourceInSearchOrderAndSwitchesOneOffAndOn) {
    auto listed = Lines(Cli({"sources"}).out);
    // Sixteen sites and two API sources make 18 lines. The sites come first, so index 17 is the
    // last API source.
    ASSERT_EQ(listed.size(), 18u);
    // The comparison starts at the first tab, which leaves the site's name out and checks its
    // address and state.
    EXPECT_EQ(listed[0].substr(listed[0].find('\t')), "\t" + web_.SiteRoot(1) + "\ton");
    EXPECT_EQ(listed[17], kBroken + "\t" + web_.Root() + "/api/broken/api.php/provide/vod\ton");

    EXPECT_EQ(Cli({"sources", "off", kBroken}).exitCode, 0);
    EXPECT_EQ(Lines(Cli({"sources"}).out)[17],
              kBroken + "\t" + web_.Root() + "/api/broken/api.php/provide/vod\toff");
    const auto check = Cli({"check"});
    // One of 18 sources is off, so 17 lines remain; the next line makes sure that it is the right
    // one that is missing.
    EXPECT_EQ(Lines(check.out).size(), 17u) << "the source switched off is not asked";
    EXPECT_EQ(check.out.find(kBroken), std::string::npos);
    EXPECT_EQ(Cli({"sources", "on", kBroken}).exitCode, 0);
    // From the last tab onwards the line holds just the state.
    EXPECT_EQ(Lines(Cli({"sources"}).out)[17].substr(Lines(Cli({"sources"}).out)[17].rfind('\t')),
              "\ton");

    // A name that is not in the list is a failed request, exit code 1 with a reason; a subcommand
    // that does not exist is a usage error, code 2.
    const auto unknown = Cli({"sources", "off", U("无此站"_gbk)});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_FALSE(unknown.err.empty());
    EXPECT_EQ(Cli({"sources", "frobnicate"}).exitCode, 2);
}

TEST_F(CliSources, ImportsFromAnAddressAndExportsWhatItHas) {
    testsupport::LoopbackServer server;
    // Four entries, one for each outcome: a new source, a known address under a new name, a known
    // name with a new address (given as url instead of api), and an address that is not HTTP.
    server.Route("/list.json", testsupport::Reply::Http(
                                   "200 OK", {"Content-Type: application/json"},
                                   R"([{"name":")" + kDead +
                                       R"(","api":"http://127.0.0.1:1/api.php/provide/vod/"},)"
                                       R"({"name":"again","api":")" +
                                       web_.Root() +
                                       R"(/api/lizi/api.php/provide/vod/"},)"
                                       R"({"name":")" +
                                       kLizi +
                                       R"(","url":"http://127.0.0.1:2/"},)"
                                       R"({"name":"bad","api":"csp_Spider"}])"));
    const auto imported = Cli({"sources", "import", server.Url("/list.json")});
    // One refused entry is enough for exit code 1, although the two good ones are still added.
    EXPECT_EQ(imported.exitCode, 1) << "one entry was refused";
    const auto lines = Lines(imported.out);
    ASSERT_EQ(lines.size(), 4u) << imported.out;
    EXPECT_EQ(lines[0], "added\t" + kDead + "\thttp://127.0.0.1:1/api.php/provide/vod/");
    // The report groups by outcome, so the third entry comes second. Its name is taken by a source
    // with another address, so it gets a 2 appended and both are kept.
    EXPECT_EQ(lines[1], "added\t" + kLizi + "2\thttp://127.0.0.1:2/");
    // The address decides what a duplicate is: this entry has a new name but points to a source
    // already listed.
    EXPECT_TRUE(lines[2].starts_with("skipped\tagain\t")) << lines[2];
    // A refused entry is reported by its place in the list, here item 4.
    EXPECT_TRUE(lines[3].starts_with("refused\t" + U("第4项"_gbk) + "\t")) << lines[3];

    const auto exported = Lines(Cli({"sources", "export"}).out);
    // The section line and four sources: two from the sample settings and two just imported. The
    // sixteen sites are not exported.
    ASSERT_EQ(exported.size(), 5u);
    EXPECT_EQ(exported[0], "[apisites]");
    EXPECT_EQ(exported[3], kDead + "=http://127.0.0.1:1/api.php/provide/vod/");

    // The export imported into an empty file brings the same four sources.
    const auto exportFile = folder_ / "export.ini";
    // Binary mode keeps the line ends as printed, and the temporary stream closes the file before
    // the import reads it.
    std::ofstream(exportFile, std::ios::binary) << Cli({"sources", "export"}).out;
    const auto other = folder_ / "other.ini";
    std::ofstream(other, std::ios::binary) << "; empty\n";
    const auto again =
        RunCli({"--settings", other.string(), "sources", "import", exportFile.string()});
    // Nothing is refused or renamed this time, so the import ends with 0. Comparing the two
    // exports then shows that names, addresses and order survive the round trip.
    EXPECT_EQ(again.exitCode, 0) << again.out;
    EXPECT_EQ(Lines(again.out).size(), 4u);
    EXPECT_EQ(RunCli({"--settings", other.string(), "sources", "export"}).out,
              Cli({"sources", "export"}).out);

    // The dead source answers nothing: the check says so, and nothing is lost by checking.
    const auto check = Cli({"check"});
    EXPECT_NE(check.out.find(kDead + "\tconnect\t0\t"), std::string::npos) << check.out;
    // The 18 from the start and the two added. A source that fails its check stays in the list.
    EXPECT_EQ(Lines(Cli({"sources"}).out).size(), 20u);
    EXPECT_EQ(Cli({"sources", "import", (folder_ / "missing.ini").string()}).exitCode, 1);
}

TEST_F(CliSources, SearchAndCheckSayWhenNoSourceIsOn) {
    // This replaces the sample settings with a file that has neither sites nor API sources. Both
    // commands must then say so on stderr and fail, instead of ending with an empty result that
    // looks like nothing was found.
    std::ofstream(ini_, std::ios::binary) << "[config]\nProbe=" << web_.Root() << "/\n";
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"search", U("星河"_gbk)}, {"check"}}) {
        const auto outcome = Cli(args);
        EXPECT_EQ(outcome.exitCode, 1) << args[0];
        EXPECT_EQ(outcome.err, "no source is on\n") << args[0];
        EXPECT_EQ(outcome.out, "") << args[0];
    }
}

TEST_F(CliSources, SettingsNameTheFileAndEveryEffectiveKey) {
    // Just two values are set, so the other keys expected below must come from defaults.
    std::ofstream(ini_, std::ios::binary)
        << "[sites]\n3=http://127.0.0.1:9/s3/\n[search]\nSiteTimeout=7\n";
    const auto outcome = Cli({"settings"});
    ASSERT_EQ(outcome.exitCode, 0);
    const auto lines = Lines(outcome.out);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "; " + ini_.string());
    // Whole lines are looked for, wherever they stand, so neither order nor additional keys are
    // pinned. The site address loses its final slash, s3/ becoming s3, and a site that is not set
    // is listed with an empty value.
    for (const std::string line :
         {"[config]", "Address=http://config.lizhou.example/lizhou.txt",
          "1=", "3=http://127.0.0.1:9/s3", "SiteTimeout=7", "[slides]", "Tencent=https://v.qq.com",
          "Board=http://feedback.lizhou.example", "StopAddress=about:blank"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
}

using testsupport::TvboxConfiguration;

// A 200 answer with a JSON body, whatever the body holds, so it serves for the broken document as
// well.
testsupport::Reply Json(const std::string& body) {
    return testsupport::Reply::Http("200 OK", {"Content-Type: application/json"}, body);
}

TEST_F(CliSources, AListImportedFromAnAddressIsASubscriptionThatRefreshReadsAgain) {
    std::ofstream(ini_, std::ios::binary)
        << "; my own notes\n[apisites]\nmine=http://127.0.0.1:9/mine/api.php/provide/vod/\n";
    testsupport::LoopbackServer server;
    const std::string api = "http://127.0.0.1:9/";
    // What the address answers in turn: the list, twice a changed list, then failures.
    const auto changed =
        Json(TvboxConfiguration({{"A", api + "a/api.php/provide/vod/", 1},
                                 {"D", api + "d/api.php/provide/vod/?ac=list", 1}}));
    // Replies added for one path are given out in turn, one for each run that fetches: the import,
    // two refreshes, then two failing ones. Another fetching call put in between would shift all
    // the later answers.
    for (const auto& reply :
         {Json(TvboxConfiguration({{"A", api + "a/api.php/provide/vod/", 1},
                                   {"B", api + "b/api.php/provide/vod/", 0},
                                   {"C", api + "c/api.php/provide/vod/", 1},
                                   {"S", "csp_Spider", 3}})),
          changed, changed, testsupport::Reply::Http("404 Not Found", {}, "gone"),
          Json("{\"sites\": [1, 2")})
        server.Route("/tv.json", reply);
    // The subscription is named after the host and port of its address, so the name changes with
    // the server's port and has to be built here.
    const std::string subscription = "127.0.0.1:" + std::to_string(server.Port());
    const auto imported = Cli({"sources", "import", server.Url("/tv.json")});
    EXPECT_EQ(imported.exitCode, 1) << "the spider source was refused";
    const auto importLines = Lines(imported.out);
    // Three sources added, one refused, and one line for the part of the configuration that holds
    // no sources.
    ASSERT_EQ(importLines.size(), 5u) << imported.out;
    EXPECT_EQ(importLines[0], "added\tA\t" + api + "a/api.php/provide/vod/");
    EXPECT_TRUE(importLines[3].starts_with("refused\t" + U("第4项"_gbk) + "\t")) << importLines[3];
    EXPECT_EQ(importLines[4], "ignored\tlives 1\tnot sources");
    std::string file = base::ReadFileBytes(ini_);
    EXPECT_NE(file.find("[subscriptions]\n" + subscription + "=" + server.Url("/tv.json") + "\n"),
              std::string::npos)
        << file;
    // A subscribed source is stored with its subscription and its state before the address, which
    // is how a refresh can tell it from one entered by hand, such as mine.
    EXPECT_NE(file.find("A=" + subscription + "|on|" + api + "a/api.php/provide/vod/"),
              std::string::npos)
        << file;

    // The user switches B off by hand; the list drops B and C and brings D.
    EXPECT_EQ(Cli({"sources", "off", "B"}).exitCode, 0);
    // Both B and C have left the list, but with different results: B was already changed by the
    // user and is reported as kept, C was untouched and is switched off. A is unchanged and gets
    // no line.
    const auto refreshed = Cli({"sources", "refresh"});
    EXPECT_EQ(refreshed.exitCode, 0) << refreshed.err;
    auto lines = Lines(refreshed.out);
    // Sorted so that the check does not depend on the order in which the changes are reported.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "added\tD\t" + api + "d/api.php/provide/vod/\t" + subscription,
                         "kept\tB\t" + api + "b/api.php/provide/vod/\t" + subscription,
                         "off\tC\t" + api + "c/api.php/provide/vod/\t" + subscription}));
    const auto listed = Lines(Cli({"sources"}).out);
    // The sixteen site places are listed even though this file sets none of them, then mine and A
    // to D, which makes 21.
    ASSERT_EQ(listed.size(), 16u + 5);
    EXPECT_EQ(listed[16], "mine\thttp://127.0.0.1:9/mine/api.php/provide/vod/\ton");
    EXPECT_EQ(listed[17], "A\t" + api + "a/api.php/provide/vod/\ton");
    EXPECT_EQ(listed[18], "B\t" + api + "b/api.php/provide/vod/\toff") << "as the user set it";
    EXPECT_EQ(listed[19], "C\t" + api + "c/api.php/provide/vod/\toff")
        << "switched off, not deleted";
    // D came with ?ac=list at the end of its address and is stored without that query.
    EXPECT_EQ(listed[20], "D\t" + api + "d/api.php/provide/vod/\ton");
    file = base::ReadFileBytes(ini_);
    // A refresh rewrites the file but has to leave the user's own comment at its head.
    EXPECT_TRUE(file.starts_with("; my own notes\n")) << file;
    EXPECT_NE(file.find(";refreshed "), std::string::npos);

    // Read again unchanged: nothing to say but the source the user changed.
    EXPECT_EQ(
        Lines(Cli({"sources", "refresh"}).out),
        (std::vector<std::string>{"kept\tB\t" + api + "b/api.php/provide/vod/\t" + subscription}));

    // A subscription that cannot be read changes nothing and says why.
    const std::string before = base::ReadFileBytes(ini_);
    for (int attempt = 0; attempt < 2; ++attempt) {  // a 404, then broken JSON
        const auto failed = Cli({"sources", "refresh"});
        EXPECT_EQ(failed.exitCode, 1);
        EXPECT_TRUE(failed.err.starts_with("refresh failed\t" + subscription + "\t")) << failed.err;
        EXPECT_EQ(failed.out, "");
        // Byte equality covers the sources, their states and the refresh mark: a failed read must
        // not pass for an empty list, which would switch everything off.
        EXPECT_EQ(base::ReadFileBytes(ini_), before);
    }
}

// Such a document lists further configurations instead of sources. They are printed with name and
// address for the user to choose from, and the exit code is 1 because nothing was imported.
TEST_F(CliSources, AnIndexOfConfigurationsIsListedAndNothingIsAdded) {
    testsupport::LoopbackServer server;
    server.Route("/index.json",
                 Json(R"({"urls": [{"name": "one", "url": "http://127.0.0.1:9/1.json"},
                                                 {"name": "two", "url": "http://127.0.0.1:9/2.json"}]})"));
    const std::string before = base::ReadFileBytes(ini_);
    const auto outcome = Cli({"sources", "import", server.Url("/index.json")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(Lines(outcome.out),
              (std::vector<std::string>{"config\tone\thttp://127.0.0.1:9/1.json",
                                        "config\ttwo\thttp://127.0.0.1:9/2.json"}));
    EXPECT_EQ(base::ReadFileBytes(ini_), before);
    // The sample settings hold no subscription and the index did not create one, so a refresh has
    // nothing to read and says so as an error.
    const auto none = Cli({"sources", "refresh"});
    EXPECT_EQ(none.exitCode, 1);
    EXPECT_FALSE(none.err.empty()) << "no subscription yet";
}

}  // namespace
