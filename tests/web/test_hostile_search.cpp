// A search over sixteen sites of which most misbehave, run as `lizhou-cli search`: it
// finishes, in bounded time and memory, with the rows of the pages that could be read.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/result_pages.h"
#include "search/site_table.h"
#include "support/cli_process.h"
#include "support/gzip.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

using testsupport::LoopbackServer;
using testsupport::Reply;

namespace {

// A binary mebibyte, 1048576 bytes, used for both the oversized header and the memory limit.
constexpr std::size_t kMiB = std::size_t{1} << 20;

// Callers pass lines without line ends. The empty line closes the block, so a body can be appended
// directly.
std::string Head(const std::vector<std::string>& lines) {
    std::string head = "HTTP/1.1 200 OK\r\n";
    for (const auto& line : lines) head += line + "\r\n";
    return head + "\r\n";
}

// The day is one digit after a fixed zero, so count must stay at nine or below. RowsA(3) gives
// dates 2024-01-01 to 2024-01-03.
std::string RowsA(int count) {
    std::string rows;
    for (int k = 0; k < count; ++k)
        rows += testsites::RowA("/v/" + std::to_string(k) + ".html", "Film " + std::to_string(k),
                                "Drama", "2024-01-0" + std::to_string(k + 1));
    return rows;
}

// The number can be lower than what the reply holds: the fourth site sends a row behind a 10 MiB
// header name and must list none.
struct Site {
    Reply reply;
    int rows;  // what the search must list from it
};

TEST(HostileSearch, SixteenMisbehavingSitesFinishWithTheRightCount) {
    LoopbackServer server;
    LoopbackServer tls(LoopbackServer::Transport::TlsSelfSigned);
    base::SiteRoots roots;
    for (int n = 1; n <= base::kSiteCount; ++n) roots[n - 1] = server.Url("/s" + std::to_string(n));
    const auto target = [&](int n) {
        return search::SearchAddress(search::Sites()[n - 1], roots).substr(server.Url("").size());
    };
    const std::string filler(64 * 1024, 'x');
    const std::vector<Site> sites = {
        {Reply::Http("200 OK", {}, testsites::Page(RowsA(2))), 2},
        {Reply::Http(
             "200 OK", {},
             testsites::Page(testsites::RowB("/v/b.html", "Film B", "HD", "Drama", "2024-02-01"))),
         1},
        {Reply::Raw("", Reply::Then::Reset), 0},
        {Reply::Raw("HTTP/1.1 200 OK\r\n" + std::string(10 * kMiB, 'X') + ": y\r\n\r\n" + RowsA(1)),
         0},
        // The page stops short of its announced length: the rows that came still count.
        {Reply::Raw(Head({"Content-Length: 100000"}) + testsites::Page(RowsA(3))), 3},
        {Reply::Http("302 Found", {"Location: " + target(6)}), 0},
        {Reply::Http("200 OK", {},
                     testsites::Page(
                         testsites::RowAsp("/v/7a.html", "Film 7a", "Drama", "2024-03-01", true) +
                         testsites::RowAsp("/v/7b.html", "Film 7b", "Drama", "2024-03-02", true))),
         2},
        {Reply::Http("302 Found", {"Location: " + tls.Url("/search")}), 0},
        {Reply::Http("200 OK", {}, "<meta charset=utf-8>\xC3\x28\xE4\xB8" + RowsA(1) + "\xF0\x9F"),
         1},
        {Reply::Http("200 OK", {}, "<meta charset=x-none-such>" + RowsA(2)), 2},
        {Reply::Raw(Head({"Transfer-Encoding: gzip, gzip", "Connection: close"}) +
                    testsupport::GzipBomb()),
         0},
        {Reply::Endless(Head({"Connection: close"}), filler), 0},
        {Reply::Http("200 OK", {}, "\x81\x20\xFE\xFF\x80" + RowsA(1) + "\xFF"), 1},
        {Reply::Raw(Head({"Transfer-Encoding: chunked"}) +
                    [] {
                        const std::string rows = RowsA(2);
                        char size[16];
                        std::snprintf(size, sizeof size, "%zx", rows.size());
                        return std::string(size) + "\r\n" + rows + "\r\nZZ\r\n";
                    }()),
         2},
        {Reply::Http("200 OK", {},
                     testsites::Page(
                         testsites::RowAsp("/v/15.html", "Film 15", "Drama", "2024-04-01", false))),
         1},
        {Reply::Http("301 Moved Permanently", {"Location: ftp://127.0.0.1/search"}), 0},
    };
    ASSERT_EQ(sites.size(), static_cast<std::size_t>(base::kSiteCount));
    int expected = 0;
    for (int n = 1; n <= base::kSiteCount; ++n) {
        server.Route(target(n), sites[n - 1].reply);
        expected += sites[n - 1].rows;
    }

    const testsupport::ScratchFolder folder("hostile");
    const auto ini = folder / "lizhou.ini";
    {
        std::ofstream file(ini);
        file << "[sites]\n";
        for (int n = 1; n <= base::kSiteCount; ++n) file << n << '=' << roots[n - 1] << '\n';
    }
    const auto start = std::chrono::steady_clock::now();
    const auto outcome = testsupport::RunCli({"--settings", ini.string(), "search", "X"});
    const auto took = std::chrono::steady_clock::now() - start;

    EXPECT_EQ(outcome.exitCode, 0);
    const auto lines = testsupport::Lines(outcome.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(expected) + 1) << outcome.out;
    EXPECT_EQ(lines.back(),
              web::TextToUtf8("资源已全部加载完毕！总共加载了"_gbk + std::to_string(expected) +
                              "个与【X】有关的资源。"_gbk));
    EXPECT_EQ(server.Requests().size(), 16u + 10u);  // the loop site's ten further hops
    // Fifteen pauses of 300 ms, and every misbehaving site ends at once.
    EXPECT_LT(took, std::chrono::seconds(15));
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    EXPECT_LT(static_cast<std::size_t>(children.ru_maxrss) * 1024, 400 * kMiB);
}

}  // namespace
