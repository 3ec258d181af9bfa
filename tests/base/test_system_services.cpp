// The system services' shared rules: which addresses reach the browser, and what the URL reads
// and the connection test make of real HTTP answers on loopback.
#include <gtest/gtest.h>

#include "base/menu_context.h"
#include "base/url_read.h"
#include "extract/gbk_literal.h"
#include "support/loopback_server.h"
#include "support/recording_services.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::Reply;

TEST(BrowsableAddress, OnlyWebAddressesReachTheBrowser) {
    struct Case {
        const char* address;
        bool browsable;
    };
    const Case cases[] = {
        {"http://example.com/", true},
        {"https://example.com/a?b=1", true},
        {"HTTP://EXAMPLE.COM", true},
        {"HtTpS://x", true},
        {"", false},
        {"http://", false},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:a@b.c", false},
        {"ftp://example.com/", false},
        {" http://example.com/", false},
        {"httpx://example.com/", false},
        {"example.com", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::IsBrowsableAddress(c.address), c.browsable) << c.address;
}

TEST(ContextMenu, ItemsAndTheirActions) {
    const auto& items = base::ContextMenuItems();
    // The checks below index up to items[2], so a wrong count has to end the test here rather than
    // read past the end.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].caption, "打开网站简介"_gbk);
    EXPECT_EQ(items[1].caption, "复制影片名称"_gbk);
    EXPECT_EQ(items[2].caption, "复制图片地址"_gbk);

    testsupport::RecordingServices services("");
    const base::MenuContext context{"星河长歌"_gbk, "", "https://sample/intro"};
    // All three actions run on one context and one recorder, so the lists show which action went
    // where: one address browsed, and two clipboard writes in menu order, the name before the
    // picture address.
    for (const auto& item : items) base::RunMenuAction(item.action, context, services);
    EXPECT_EQ(services.browsed, std::vector<Text>{"https://sample/intro"});
    // An empty picture address still replaces the clipboard, with "".
    EXPECT_EQ(services.clipboard, (std::vector<Text>{"星河长歌"_gbk, ""}));
}

TEST(ReadUrlBytes, BodyOfASuccessfulAnswerOnly) {
    LoopbackServer server;
    // The length has to be given because the fifth byte is zero: built from the bare literal, the
    // string would end after 4 bytes instead of 11. It also shows that the read keeps zero bytes
    // within and at the end of a body.
    const std::string picture("\xFF\xD8\xFF\xE0\x00\x10JFIF\x00", 11);
    server.Route("/ok.jpg", Reply::Http("200 OK", {"Content-Type: image/jpeg"}, picture));
    // This answer and the next carry text, so the "" expected for them shows that the status made
    // the read drop a body that did arrive.
    server.Route("/missing.jpg", Reply::Http("404 Not Found", {}, "<html>not here</html>"));
    server.Route("/error.jpg", Reply::Http("500 Internal Server Error", {}, "oops"));
    server.Route("/moved.jpg", Reply::Http("302 Found", {"Location: /ok.jpg"}));
    struct Case {
        std::string address;
        Bytes body;
    };
    // Every failure looks the same to the caller: an error status, an address without a host and a
    // refused connection all give "", with nothing to tell them apart.
    const std::vector<Case> cases = {
        {server.Url("/ok.jpg"), picture},
        {server.Url("/moved.jpg"), picture},  // redirects are followed
        {server.Url("/missing.jpg"), ""},
        {server.Url("/error.jpg"), ""},
        {".jpg", ""},  // an empty cut value with the extension appended
        {"", ""},
        {"http://127.0.0.1:1/x.jpg", ""},  // nothing listens there
    };
    for (const Case& c : cases) EXPECT_EQ(base::ReadUrlBytes(c.address, 5), c.body) << c.address;
}

TEST(ReadUrlBytes, ASilentServerIsBoundedByTheTimeout) {
    LoopbackServer server;
    // The mode has to be set before the read starts, so that the request meets a server that does
    // not answer.
    server.SetMode(LoopbackServer::Mode::Silent);
    int kept = 0;
    // A steady clock is used because a change of the system time during the wait would distort the
    // difference. The limit passed below is 1, so the five-second bound leaves ample room on a
    // slow machine.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(base::ReadUrlBytes(server.Url("/slow.jpg"), 1, [&kept] { ++kept; }), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_GT(kept, 0);  // the waiting thread kept running its event processing
}

TEST(ProbeConnection, AnyHttpAnswerCountsAsConnected) {
    // The test asks whether a connection can be made: an error page proves it as well as
    // the page itself. A redirect whose next hop cannot be reached proves nothing.
    LoopbackServer server;
    server.Route("/probe", Reply::Http("200 OK", {}, "ok"));
    // The same kind of answer gives "" from ReadUrlBytes but true here, since only the fact of an
    // answer counts, even one with an empty body.
    server.Route("/gone", Reply::Http("404 Not Found", {}, ""));
    server.Route("/broken", Reply::Http("503 Service Unavailable", {}, "down"));
    server.Route("/redirect", Reply::Http("301 Moved Permanently", {"Location: /probe"}));
    // The 302 is itself an HTTP answer, yet the expected result is false: the end of the redirect
    // chain decides, not its first hop.
    server.Route("/away", Reply::Http("302 Found", {"Location: http://127.0.0.1:1/probe"}));
    struct Case {
        std::string address;
        bool connected;
    };
    const std::vector<Case> cases = {
        {server.Url("/probe"), true},
        {server.Url("/redirect"), true},
        {server.Url("/gone"), true},
        {server.Url("/broken"), true},
        {server.Url("/away"), false},
        {"http://127.0.0.1:1/probe", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base::ProbeConnection(c.address, 5), c.connected) << c.address;
}

TEST(ReadUrlBytes, ACutOffPictureIsNoPicture) {
    LoopbackServer server;
    // 100 bytes announced, 5 sent, then the connection closes.
    server.Route("/short.jpg",
                 Reply{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n\xFF\xD8\xFF\xE0\x00"});
    // Status 200 alone is not enough. With fewer bytes than Content-Length announced, the part
    // that did arrive is dropped and the caller gets "", as for any other failed read.
    EXPECT_EQ(base::ReadUrlBytes(server.Url("/short.jpg"), 5), "");
}

TEST(ReadUrlBytes, AStopEndsTheReadAtOnce) {
    LoopbackServer server;
    server.SetMode(LoopbackServer::Mode::Silent);
    std::stop_source stop;
    // The thread waits until the server has seen the request, so the stop reaches a read already
    // under way and not one still to begin. The wait has its own limit of 5 seconds, after which
    // the stop is requested anyway and the test cannot hang.
    std::thread stopper([&] {
        server.WaitForRequests(1, std::chrono::seconds(5));
        stop.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    // The limit of 10 lies well above the 3 seconds allowed below, so only the stop can end the
    // read in time; running into the timeout would fail the test.
    EXPECT_EQ(base::ReadUrlBytes(server.Url("/cover.jpg"), 10, stop.get_token()), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    // The thread uses server and stop by reference, so it has to end before they are destroyed,
    // and destroying a thread that was not joined would terminate the program. The checks above
    // are EXPECT, which lets a failed one still reach this line.
    stopper.join();
}

}  // namespace
