// lizhou-cli check, run as a program against a loopback server that answers each source
// its own way: rows, no rows, an error status, broken JSON, a closed connection, nothing at
// all (bounded by [search] SiteTimeout), a refused port and a name that is not found.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/result_pages.h"
#include "support/cli_process.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::Reply;
using Clock = std::chrono::steady_clock;

// Names are written here as GBK literals, while the settings file, the arguments and the program's
// output are UTF-8, so they pass through this on their way in and before any comparison.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

// The body is sent as given and not checked, so broken JSON or an HTML page can also go out under
// the JSON content type.
Reply Json(const std::string& status, const std::string& body) {
    return Reply::Http(status, {"Content-Type: application/json; charset=utf-8"}, body);
}

const std::string kOneRow = testsites::Page(
    testsites::RowA("/?m=vod-detail-id-1.html", "远方的信"_gbk, "剧情片"_gbk, "2026-12-15"));
// Both titles contain 的, the word that check searches for when no --word is given.
const std::string kTwoRows = testsites::Page(
    testsites::RowA("/?m=vod-detail-id-1.html", "远方的信"_gbk, "剧情片"_gbk, "2026-12-15") +
    testsites::RowA("/?m=vod-detail-id-2.html", "的卢"_gbk, "动作片"_gbk, "2026-12-14"));
// The word is missing from this path because a site gets it in the request body; an API source
// gets it in the address, as in the next constant.
const char kSearch[] = "/index.php?m=vod-search";
// The slash before the question mark is there whether or not the configured address ends in one:
// the source at /broken is set up without it and still has to reach its route.
const char kApi[] = "/api.php/provide/vod/?ac=videolist&wd=%E7%9A%84";  // 的 in UTF-8

// The status is text because it holds either an HTTP number or a word such as "connect" or
// "timeout" when no answer came.
struct CheckLine {
    std::string name, status, rows, verdict;
    // The preset -1 marks a line that could not be parsed and fails the later check that ms is at
    // least 0.
    long ms = -1;
    std::string message;
};

// "NAME<TAB>status<TAB>rows<TAB>ms<TAB>verdict[<TAB>message]"
CheckLine Parse(const std::string& line) {
    std::vector<std::string> cells;
    std::size_t from = 0;
    // Each tab closes one cell and empty cells are kept. For "a\t200\t2\t15\tok" the loop stores
    // four cells, and the line after it adds "ok", which has no tab behind it.
    for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
        cells.push_back(line.substr(from, tab - from));
    cells.push_back(line.substr(from));
    // With a wrong number of cells the whole line becomes the name, so the failed comparison shows
    // it and no missing cell is read. A tab left inside a message would give seven cells and end
    // up here.
    if (cells.size() != 5 && cells.size() != 6) return {line, "", "", "", -1, ""};
    // The values follow the order of the struct's fields, not of the line: the verdict is the
    // fifth cell but stands before ms, the fourth.
    return {cells[0],
            cells[1],
            cells[2],
            cells[4],
            std::stol(cells[3]),
            cells.size() == 6 ? cells[5] : ""};
}

class CheckTest : public ::testing::Test {
protected:
    // sites: number and root for the sites that are on; every other site is off.
    void WriteSettings(const std::vector<std::pair<int, std::string>>& sites,
                       const std::vector<std::pair<Text, std::string>>& apis) {
        // One second is the limit for a server that holds its connection, which keeps the timeout
        // cases short.
        std::string text = "[search]\nSiteTimeout=1\n[sites]\n";
        // All 16 numbers are written, and a site that is not in the list gets an empty value, for
        // example "3=", which switches it off.
        for (int n = 1; n <= 16; ++n) {
            std::string root;
            for (const auto& [number, address] : sites)
                if (number == n) root = address;
            text += std::to_string(n) + "=" + root + "\n";
        }
        text += "[apisites]\n";
        for (const auto& [name, address] : apis) text += U(name) + "=" + address + "\n";
        // The unnamed stream closes at the end of this statement, so the file is complete before
        // the program is started. Binary mode keeps the line ends and the UTF-8 bytes as composed.
        std::ofstream(ini_, std::ios::binary) << text;
    }

    testsupport::CliOutcome Check(std::vector<std::string> arguments = {}) {
        // The settings option goes before the command and the test's own arguments after it, so
        // {"--json"} becomes --settings FILE check --json.
        arguments.insert(arguments.begin(), {"--settings", ini_.string(), "check"});
        return testsupport::RunCli(arguments);
    }

    // The folder has to be declared before ini_, which is built from it, since members are
    // initialised in the order of their declaration.
    testsupport::ScratchFolder folder_{"check"};
    std::filesystem::path ini_ = folder_ / "lizhou.ini";
};

TEST_F(CheckTest, EveryVerdictInSearchOrder) {
    LoopbackServer server;
    // A refused port and an unknown name are told apart in the status: this address has to give
    // "connect", and the reserved .invalid name below "resolve", both with the verdict
    // "unreachable".
    const std::string dead = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
    server.Route(std::string("/s1") + kSearch, Reply::Http("200 OK", {}, kTwoRows));
    server.Route(std::string("/s5") + kSearch, Reply::Http("200 OK", {}, testsites::Page("")));
    // The error page holds a complete row. The expected line has 1 row and still "http-error", so
    // rows are counted but do not outweigh the status.
    server.Route(std::string("/s6") + kSearch,
                 Reply::Http("500 Internal Server Error", {}, kOneRow));
    // Both this reply and the next send no bytes; what differs is the connection. Closed, it gives
    // "no-answer" at once, held open, it runs into the time limit.
    server.Route(std::string("/s8") + kSearch, Reply{"", Reply::Then::Close});
    server.Route(std::string("/s11") + kSearch, Reply{"", Reply::Then::Hold});
    server.Route(
        std::string("/good") + kApi,
        Json(
            "200 OK",
            U(R"({"code":1,"list":[{"vod_id":3,"vod_name":"远方的信","type_name":"剧情片"}]})"_gbk)));
    // The text breaks off inside a key, after an entry has begun. It has to be judged "unreadable"
    // with 0 rows, not "empty" as the complete but empty list of the next source.
    server.Route(std::string("/broken") + kApi,
                 Json("200 OK", R"({"code":1,"list":[{"vod_id":3,"vod_na)"));
    server.Route(std::string("/none") + kApi, Json("200 OK", R"({"code":1,"list":[]})"));
    // The code 0 in this body would mean "refused" with status 200, as for /code below; with 404
    // the HTTP error takes precedence.
    server.Route(std::string("/gone") + kApi, Json("404 Not Found", R"({"code":0,"list":[]})"));
    server.Route(std::string("/slow") + kApi, Reply{"", Reply::Then::Hold});
    // In the raw literal \t is a JSON escape, which decodes to a tab. The output line uses tabs
    // between its cells, so the message has to come out with a blank in its place.
    server.Route(
        std::string("/no") + kApi,
        Json("200 OK", R"({"code":1002,"msg":"Current API forbids\tkeyword search","list":[]})"));
    // Here msg is a number and not a string, and it still has to appear as the message "403".
    server.Route(std::string("/code") + kApi, Json("200 OK", R"({"code":0,"msg":403})"));
    WriteSettings({{1, server.Url("/s1")},
                   {5, server.Url("/s5")},
                   {6, server.Url("/s6")},
                   {8, server.Url("/s8")},
                   {9, dead + "/s9"},
                   {10, "http://nohost.invalid/s10"},
                   {11, server.Url("/s11")}},
                  {{"好源"_gbk, server.Url("/good/api.php/provide/vod/")},
                   {"坏源"_gbk, server.Url("/broken/api.php/provide/vod")},
                   {"空源"_gbk, server.Url("/none/api.php/provide/vod/")},
                   {"错源"_gbk, server.Url("/gone/api.php/provide/vod/")},
                   {"慢源"_gbk, server.Url("/slow/api.php/provide/vod/")},
                   {"拒源"_gbk, server.Url("/no/api.php/provide/vod/")},
                   {"码源"_gbk, server.Url("/code/api.php/provide/vod/")},
                   {"断源"_gbk, dead + "/api.php/provide/vod/"}});

    const auto start = Clock::now();
    const auto run = Check();
    const auto took = Clock::now() - start;
    // One source judged "ok" is enough for exit code 0, however many others fail.
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = testsupport::Lines(run.out);
    struct Expected {
        Text name;
        const char* status;
        const char* rows;
        const char* verdict;
        const char* message = "";
    };
    // The lines come in a fixed order, first the sites by number and then the API sources as
    // listed in the settings, although the two groups are asked side by side.
    const std::vector<Expected> expected = {
        {"花园影视"_gbk, "200", "2", "ok"},
        {"速度牛"_gbk, "200", "0", "empty"},
        {"OK资源网"_gbk, "500", "1", "http-error"},
        {"影视资源帝国"_gbk, "no-answer", "0", "unreachable"},
        {"最新资源网"_gbk, "connect", "0", "unreachable"},
        {"百万资源网"_gbk, "resolve", "0", "unreachable"},
        {"156资源网"_gbk, "timeout", "0", "timeout"},
        {"好源"_gbk, "200", "1", "ok"},
        {"坏源"_gbk, "200", "0", "unreadable"},
        {"空源"_gbk, "200", "0", "empty"},
        {"错源"_gbk, "404", "0", "http-error"},
        {"慢源"_gbk, "timeout", "0", "timeout"},
        {"拒源"_gbk, "200", "0", "refused", "Current API forbids keyword search"},
        {"码源"_gbk, "200", "0", "refused", "403"},
        {"断源"_gbk, "connect", "0", "unreachable"},
    };
    // The loop indexes lines by the size of expected, so a missing line has to stop the test
    // before that.
    ASSERT_EQ(lines.size(), expected.size()) << run.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CheckLine line = Parse(lines[i]);
        EXPECT_EQ(line.name, U(expected[i].name)) << lines[i];
        EXPECT_EQ(line.status, expected[i].status) << lines[i];
        EXPECT_EQ(line.rows, expected[i].rows) << lines[i];
        EXPECT_EQ(line.verdict, expected[i].verdict) << lines[i];
        EXPECT_EQ(line.message, expected[i].message) << lines[i];
        EXPECT_GE(line.ms, 0) << lines[i];
        if (line.verdict == "timeout") {
            // The bound is 900 and not 1000, which leaves the timer some room below the one-second
            // limit.
            EXPECT_GE(line.ms, 900) << "given up after SiteTimeout: " << lines[i];
            EXPECT_LT(line.ms, 3000) << lines[i];
        }
    }
    // Six pauses of 300 ms between the seven sites and a site's one-second limit; the API
    // sources are asked at once beside the sites (the slow one's limit runs meanwhile); the
    // sites switched off cost nothing.
    EXPECT_GE(took, std::chrono::milliseconds(6 * 300 + 900));
    // In numbers, the run has to take at least 2700 ms and less than 6600 ms.
    EXPECT_LT(took, std::chrono::milliseconds(6 * 300 + 2 * 900 + 3000));
    // The word went out as the search sends it: 的 in UTF-8 to the sites that take UTF-8.
    bool sawSite1 = false;
    for (const auto& request : server.Requests())
        if (request.target == std::string("/s1") + kSearch) {
            // The flag is needed because the body check sits inside the loop: had no request
            // reached site 1, that check would not run and nothing would fail.
            sawSite1 = true;
            EXPECT_EQ(request.body, "wd=%E7%9A%84&submit=search");
        }
    EXPECT_TRUE(sawSite1);
}

TEST_F(CheckTest, JsonLinesWordAndExitCodeWithoutAWorkingSource) {
    LoopbackServer server;
    server.Route("/s2/index.php?m=vod-search", Reply::Http("200 OK", {}, testsites::Page("")));
    server.Route("/api/api.php/provide/vod/?ac=videolist&wd=%E6%98%9F%E6%B2%B3",
                 Json("200 OK", "<html>busy</html>"));
    server.Route("/no/api.php/provide/vod/?ac=videolist&wd=%E6%98%9F%E6%B2%B3",
                 Json("200 OK", R"({"code":1002,"msg":"\u7981\u6b62","list":[]})"));
    WriteSettings({{2, server.Url("/s2")}}, {{"采集"_gbk, server.Url("/api/api.php/provide/vod/")},
                                             {"拒采"_gbk, server.Url("/no/api.php/provide/vod/")}});

    const auto run = Check({"--json", "--word", U("星河"_gbk)});
    // All three sources answered with status 200, but one had no rows, one sent HTML and one
    // refused. An "empty" source does not count as working, so the exit code is 1.
    EXPECT_EQ(run.exitCode, 1) << "no source is ok";
    const auto lines = testsupport::Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // The measured ms varies, so each line is checked in two parts: the fixed text before the
    // number, where rfind from position 0 matches only at the start, and the rest of the line
    // after it.
    EXPECT_EQ(
        lines[0].rfind(
            U("{\"site\": \"极速云\", \"status\": 200, \"failure\": \"none\", \"incomplete\": false, \"rows\": 0, \"ms\": "_gbk),
            0),
        0u)
        << lines[0];
    EXPECT_NE(lines[0].find(", \"verdict\": \"empty\"}"), std::string::npos) << lines[0];
    EXPECT_EQ(
        lines[1].rfind(
            U("{\"site\": \"采集\", \"status\": 200, \"failure\": \"unreadable\", \"incomplete\": false, \"rows\": 0, \"ms\": "_gbk),
            0),
        0u)
        << lines[1];
    EXPECT_NE(lines[1].find(", \"verdict\": \"unreadable\"}"), std::string::npos) << lines[1];
    EXPECT_EQ(
        lines[2].rfind(
            U("{\"site\": \"拒采\", \"status\": 200, \"failure\": \"refused\", \"incomplete\": false, \"rows\": 0, \"ms\": "_gbk),
            0),
        0u)
        << lines[2];
    EXPECT_NE(lines[2].find(U(", \"message\": \"禁止\", \"verdict\": \"refused\"}"_gbk)),
              std::string::npos)
        << lines[2];
    const auto requests = server.Requests();
    // Exactly one request for each configured source: nothing is asked twice, and the sites
    // switched off send none.
    ASSERT_EQ(requests.size(), 3u);
    // Sites and API sources are asked at the same time, so the order of arrival is not fixed and
    // the site's request is looked up by its path.
    const auto site = std::find_if(requests.begin(), requests.end(), [](const auto& request) {
        return request.target.starts_with("/s2");
    });
    ASSERT_NE(site, requests.end());
    EXPECT_EQ(site->body, "wd=%E6%98%9F%E6%B2%B3") << "the given word, in the site's encoding";
}

// The XML flavour is judged as the JSON one, each answer by what it is: neither the address
// (".../at/xml/") nor the content type decides.
TEST_F(CheckTest, XmlAnswersAreJudgedByWhatTheySay) {
    LoopbackServer server;
    // Only the body differs between the cases that use this, so their verdicts cannot come from
    // the status or the content type.
    const auto xml = [](const std::string& body) {
        return Reply::Http("200 OK", {"Content-Type: text/xml"}, body);
    };
    const std::string query = "?ac=videolist&wd=%E7%9A%84";
    // A GB2312 document under a JSON content type. Both entries count, although one name is in
    // CDATA and the other plain, and the second has no type: 2 rows.
    server.Route(
        "/old/inc/api.php" + query,
        Reply::Http(
            "200 OK", {"Content-Type: application/json"},
            "<?xml version=\"1.0\" encoding=\"GB2312\"?><rss><list page=\"1\" pagecount=\"1\">"_gbk
            "<video><id>3</id><name><![CDATA[远方的信]]></name><type>剧情片</type></video>"_gbk
            "<video><id>4</id><name>的卢</name></video></list></rss>"_gbk));
    server.Route("/none/inc/api.php" + query,
                 xml(R"(<?xml version="1.0"?><rss><list pagecount="0"></list></rss>)"));
    // The cut falls inside the closing tag of a name. The entry begun before it does not count, so
    // the line shows 0 rows and "unreadable".
    server.Route("/cut/inc/api.php" + query, xml("<rss><list><video><id>3</id><name>a</na"));
    // This markup is complete but holds no list, which makes it "unreadable"; "empty" is kept for
    // a real list without entries.
    server.Route("/page/inc/api.php" + query, Reply::Http("200 OK", {"Content-Type: text/xml"},
                                                          "<html><body>busy</body></html>"));
    server.Route(
        "/json/api.php/provide/vod/at/xml/" + query,
        Json("200 OK", U(R"({"code":1,"list":[{"vod_id":3,"vod_name":"远方的信"}]})"_gbk)));
    // An address ending in api.php is followed directly by the query, while the one ending in
    // /at/xml gets a slash first, as the routes above require.
    WriteSettings({}, {{"旧源"_gbk, server.Url("/old/inc/api.php")},
                       {"空源"_gbk, server.Url("/none/inc/api.php")},
                       {"断源"_gbk, server.Url("/cut/inc/api.php")},
                       {"页源"_gbk, server.Url("/page/inc/api.php")},
                       {"混源"_gbk, server.Url("/json/api.php/provide/vod/at/xml")}});

    const auto run = Check();
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const auto lines = testsupport::Lines(run.out);
    const std::vector<std::vector<std::string>> expected = {
        {U("旧源"_gbk), "200", "2", "ok"},         {U("空源"_gbk), "200", "0", "empty"},
        {U("断源"_gbk), "200", "0", "unreadable"}, {U("页源"_gbk), "200", "0", "unreadable"},
        {U("混源"_gbk), "200", "1", "ok"},
    };
    ASSERT_EQ(lines.size(), expected.size()) << run.out;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const CheckLine line = Parse(lines[i]);
        // The four cells are compared as one list, so a failure prints them together. The time is
        // left out because it varies.
        EXPECT_EQ((std::vector<std::string>{line.name, line.status, line.rows, line.verdict}),
                  expected[i])
            << lines[i];
    }
}

TEST_F(CheckTest, UsageErrors) {
    WriteSettings({}, {});
    // The first element names its type because the compiler cannot deduce the list's element type
    // from bare braces. The cases are a --word without its value, alone and after --json, a
    // surplus argument and an unknown option; exit code 2 keeps them apart from 1, no working
    // source.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--word"}, {"extra"}, {"--json", "--word"}, {"--verbose"}})
        EXPECT_EQ(Check(arguments).exitCode, 2);
}

}  // namespace
