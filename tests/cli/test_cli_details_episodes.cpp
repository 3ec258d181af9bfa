// lizhou-cli details and episodes, run as separate processes: UTF-8 in and out, a real
// detail page on a loopback server, the settings from a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/cli_process.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace {

using testsupport::CliOutcome;
using testsupport::RunCli;

// In C++20 a u8 literal consists of char8_t, which does not convert to std::string. Reading the
// same bytes through a char pointer is allowed and leaves them unchanged.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

// The file, written with these bytes.
std::filesystem::path Written(const std::filesystem::path& file, const std::string& bytes) {
    // The stream is a temporary and closes here, so the bytes are in the file before the path is
    // handed on to a program run.
    std::ofstream(file, std::ios::binary) << bytes;
    return file;
}

TEST(CliEpisodes, PrintsThePlayersRows) {
    struct Case {
        const char* what;
        std::string platform;
        std::string input;
        std::string out;
        int exitCode;
    };
    // The text is cut at the dollar sign and the letter after it stays with the address: "第01集$hA"
    // gives "第01集", a tab and "hA". Input lines have to end in \r\n, output lines end in \n. No
    // rows is still success, while an unknown platform gives exit code 1.
    const std::vector<Case> cases = {
        {"two lines", Utf8(u8"腾讯"), Utf8(u8"第01集$hA\r\n第02集$hB\r\n"),
         Utf8(u8"第01集\thA\n第02集\thB\n"), 0},
        {"cloud play drops hd", Utf8(u8"云播"), Utf8(u8"HD中字$hX\r\n"), Utf8(u8"中字\thX\n"), 0},
        {"other splits at a", Utf8(u8"其他"), Utf8(u8"第1集$aB\r\n"), Utf8(u8"第1集\taB\n"), 0},
        {"bare line feeds give no rows", Utf8(u8"腾讯"), Utf8(u8"第01集$hA\n"), "", 0},
        {"unknown platform", "PPTV", Utf8(u8"第01集$hA\r\n"), "", 1},
    };
    for (const auto& c : cases) {
        const CliOutcome outcome = RunCli({"episodes", c.platform}, c.input);
        EXPECT_EQ(outcome.out, c.out) << c.what;
        EXPECT_EQ(outcome.exitCode, c.exitCode) << c.what;
    }
    // Without a platform the call is a usage error, exit code 2, distinct from the 1 for an
    // unknown platform.
    EXPECT_EQ(RunCli({"episodes"}).exitCode, 2);
}

TEST(CliDetails, PrintsCoverCopyAndEpisodesInButtonOrder) {
    testsupport::LoopbackServer server;
    // The page is put together at run time because the picture's address contains the server's own
    // address.
    const std::string page =
        Utf8(u8"<meta charset=\"utf-8\"><div><img src=\"") + server.Url("/c.jpg") +
        Utf8(
            u8"\"/></div>\r\n"
            u8"<input name=\"copy_sel\" value=\"第1集$https://v.youku.com/1.m3u8\"/>\r\n"
            u8"<input name=\"copy_sel\" value=\"第2集$https://v.qq.com/2\"/>\r\n"
            u8"<input name=\"copy_sel\" value=\"第3集$https://example.org/3.flv\"/>\r\n");
    server.Route("/d.html", testsupport::Reply::Http("200 OK", {"Content-Type: text/html"}, page));
    server.Route("/c.jpg", testsupport::Reply::Http("200 OK", {}, "JPEG"));
    const testsupport::ScratchFolder scratch("cli-details");
    // A marker ties a platform to a piece of text in the episode's address: v.qq.com/2 contains
    // qq.com and so belongs to Tencent.
    const auto ini =
        Written(scratch / "lizhou.ini", "[markers]\nTencent=qq.com\nYouku=youku.com\n");

    const CliOutcome outcome =
        RunCli({"--settings", ini.string(), "details", Utf8(u8"极速云"), server.Url("/d.html")});
    EXPECT_EQ(outcome.exitCode, 0);
    // Episodes are grouped by button and not in page order, so the second one comes first. The
    // first appears twice, since its address matches both youku.com and m3u8; the third matches
    // none of the groups and is left out.
    EXPECT_EQ(outcome.out, "cover\t" + server.Url("/c.jpg") + "\ncopy\t" + server.Url("/c.jpg") +
                               "\n" +
                               Utf8(u8"腾讯\t第2集$https://v.qq.com/2\n"
                                    u8"优酷\t第1集$https://v.youku.com/1.m3u8\n"
                                    u8"m3u8\t第1集$https://v.youku.com/1.m3u8\n"));
}

TEST(CliDetails, UploadPagesOfSuduniuUseTheSiteRoot) {
    testsupport::LoopbackServer server;
    server.Route("/d.html", testsupport::Reply::Http(
                                "200 OK", {}, "<img class=\"lazy\" src=\"/upload/vod/7.jpg\">"));
    const testsupport::ScratchFolder scratch("cli-details");
    // Site 5 is 速度牛. The root ends in a slash and the picture's path begins with one, and the
    // cover address has to contain just one of them.
    const auto ini = Written(scratch / "lizhou.ini", "[sites]\n5=http://suduniu.example/\n");
    const CliOutcome outcome =
        RunCli({"--settings", ini.string(), "details", Utf8(u8"速度牛"), server.Url("/d.html")});
    // Only the cover gets the site root; the copy line keeps the path as it stands in the page.
    EXPECT_EQ(outcome.out,
              "cover\thttp://suduniu.example/upload/vod/7.jpg\ncopy\t/upload/vod/7.jpg\n");
    // The page is the same as before, but the site name is not known, so both lines are printed
    // with empty values.
    const CliOutcome unknown = RunCli({"details", Utf8(u8"某站"), server.Url("/d.html")});
    EXPECT_EQ(unknown.out, "cover\t\ncopy\t\n");
    // details needs a site name and an address; with only one of them it is a usage error.
    EXPECT_EQ(RunCli({"details", "x"}).exitCode, 2);
}

}  // namespace
