// The stream preparation on loopback servers: a media playlist cleaned of its advert and
// written with absolute addresses, a master playlist followed to the quality asked for,
// redirects, every kind of failure with its reason, and the worker's one report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "player/hls_playlist.h"
#include "player/stream_prepare.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"

namespace {

using player::PreparedStream;
using player::StreamFailure;
using player::StreamRequest;
using testsupport::LoopbackServer;
using testsupport::Reply;

// Wraps a playlist text in a plain successful reply, so that the tests differ only in the text
// they serve.
Reply PlaylistReply(const std::string& text) {
    return Reply::Http("200 OK", {"Content-Type: application/vnd.apple.mpegurl"}, text);
}

// 30 s of film in two parts and a 6 s advert from another host between them.
std::string SplicedPlaylist(const std::string& advertHost) {
    std::string text = "#EXTM3U\n#EXT-X-TARGETDURATION:3\n";
    // The film's segments have relative names and the advert's have full addresses on another
    // host. The two discontinuity tags mark where the advert begins and ends.
    for (int i = 0; i < 5; ++i) text += "#EXTINF:3,\nfilm" + std::to_string(i) + ".ts\n";
    text += "#EXT-X-DISCONTINUITY\n";
    for (int i = 0; i < 2; ++i)
        text += "#EXTINF:3,\n" + advertHost + "/ad/spot" + std::to_string(i) + ".ts\n";
    text += "#EXT-X-DISCONTINUITY\n";
    // The numbering goes on from 5, so that once the advert is cut the ten film segments must read
    // film0 to film9 without a gap.
    for (int i = 5; i < 10; ++i) text += "#EXTINF:3,\nfilm" + std::to_string(i) + ".ts\n";
    return text + "#EXT-X-ENDLIST\n";
}

// Reads in binary so the text is compared exactly as it was written. A file that can't be opened
// gives an empty string, which makes the searches in the tests fail.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// GoogleTest builds a new fixture for each test, so every test has its own server, with its own
// routes and request count, and its own folder.
class StreamPrepare : public ::testing::Test {
protected:
    PreparedStream Prepare(const std::string& address, bool removeAdverts = true,
                           std::optional<std::size_t> quality = {}, int timeout = 5) {
        // The request is filled by position: address, advert removal, timeout in seconds, quality.
        // The default arguments above are in another order, so take care when adding one.
        return player::PrepareStream({address, removeAdverts, timeout, quality}, folder_, {});
    }

    LoopbackServer server_;
    testsupport::ScratchFolder scratch_{"stream-test"};
    // Initialised from scratch_, so it has to be declared after it: members are built in the order
    // of their declaration.
    const std::filesystem::path folder_ = scratch_.Path();
};

TEST_F(StreamPrepare, WritesTheFilmWithoutItsAdvertAndWithAbsoluteAddresses) {
    server_.Route("/films/x/index.m3u8", PlaylistReply(SplicedPlaylist("http://ads.example:81")));
    const PreparedStream stream = Prepare(server_.Url("/films/x/index.m3u8"));
    ASSERT_TRUE(stream.Ok()) << stream.reason;
    EXPECT_TRUE(stream.localPlaylist);
    EXPECT_EQ(std::filesystem::path(stream.target).parent_path(), folder_);
    // Ten film segments of 3 s make 30, and the two advert segments of 3 s make the 6 dropped.
    // They follow each other directly and so count as one run.
    EXPECT_DOUBLE_EQ(stream.filmSeconds, 30);
    EXPECT_DOUBLE_EQ(stream.droppedAdvertSeconds, 6);
    EXPECT_EQ(stream.droppedAdvertRuns, 1);
    EXPECT_TRUE(stream.qualities.empty());
    EXPECT_FALSE(stream.mpvOptions.empty()) << "a local playlist needs FFmpeg's HLS reader told";

    const auto written =
        player::hls::ParsePlaylist(ReadFile(stream.target), "file:///elsewhere/").media;
    ASSERT_EQ(written.segments.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(written.segments[i].uri,
                  server_.Url("/films/x/film" + std::to_string(i) + ".ts"));
    EXPECT_TRUE(written.endList);
    // The one request is for the playlist itself. The advert has to be recognised from the
    // playlist text alone.
    EXPECT_EQ(server_.Requests().size(), 1u) << "no segment is fetched";
}

// With removal off, the playlist is still copied to a local file, but the advert's 6 s stay in the
// total of 36 and no run is counted as dropped.
TEST_F(StreamPrepare, KeepsTheAdvertWhenRemovalIsOff) {
    server_.Route("/index.m3u8", PlaylistReply(SplicedPlaylist("http://ads.example:81")));
    const PreparedStream stream = Prepare(server_.Url("/index.m3u8"), false);
    ASSERT_TRUE(stream.Ok());
    EXPECT_DOUBLE_EQ(stream.filmSeconds, 36);
    EXPECT_EQ(stream.droppedAdvertRuns, 0);
    EXPECT_NE(ReadFile(stream.target).find("http://ads.example:81/ad/spot1.ts"), std::string::npos);
}

TEST_F(StreamPrepare, FollowsAMasterPlaylistToTheQualityAsked) {
    // The variants are listed out of order on purpose, and one has no resolution. The result must
    // be sorted by falling bandwidth, so the middle entry here becomes quality 0.
    server_.Route("/m/master.m3u8",
                  PlaylistReply("#EXTM3U\n"
                                "#EXT-X-STREAM-INF:BANDWIDTH=400000,RESOLUTION=480x270\n"
                                "low/index.m3u8\n"
                                "#EXT-X-STREAM-INF:BANDWIDTH=1600000,RESOLUTION=1280x720\n"
                                "high/index.m3u8\n"
                                "#EXT-X-STREAM-INF:BANDWIDTH=800000\n"
                                "mid/index.m3u8\n"));
    // Each variant names its segment after itself, so the address found in the written file tells
    // which playlist was followed.
    for (const char* variant : {"low", "mid", "high"})
        server_.Route(std::string("/m/") + variant + "/index.m3u8",
                      PlaylistReply(std::string("#EXTM3U\n#EXTINF:2,\n") + variant +
                                    "0.ts\n#EXT-X-ENDLIST\n"));
    // Without a wish the best quality is played. An index past the end, such as 7 among three,
    // falls back to 0 instead of failing.
    const struct {
        std::optional<std::size_t> asked;
        std::size_t played;
        const char* segment;
    } cases[] = {{std::nullopt, 0, "/m/high/high0.ts"},
                 {2, 2, "/m/low/low0.ts"},
                 {1, 1, "/m/mid/mid0.ts"},
                 {7, 0, "/m/high/high0.ts"}};
    for (const auto& c : cases) {
        const PreparedStream stream = Prepare(server_.Url("/m/master.m3u8"), true, c.asked);
        ASSERT_TRUE(stream.Ok()) << stream.reason;
        ASSERT_EQ(stream.qualities.size(), 3u);
        // The label is the height of the picture where a resolution is given. Without one it is
        // the bandwidth, 800000 being shown as "800 kbps".
        EXPECT_EQ(stream.qualities[0].label, "720p");
        EXPECT_EQ(stream.qualities[1].label, "800 kbps");
        EXPECT_EQ(stream.qualities[2].label, "270p");
        EXPECT_EQ(stream.qualities[2].address, server_.Url("/m/low/index.m3u8"));
        // This is the quality really played, which can differ from the one asked for, as with 7.
        EXPECT_EQ(stream.quality, c.played);
        EXPECT_DOUBLE_EQ(stream.filmSeconds, 2);
        EXPECT_NE(ReadFile(stream.target).find(server_.Url(c.segment)), std::string::npos)
            << c.segment;
    }
}

TEST_F(StreamPrepare, PlaylistsMpvMustReadItselfAreHandedOver) {
    // A live playlist grows: a copy would stop where it was copied.
    server_.Route("/live/index.m3u8",
                  PlaylistReply("#EXTM3U\n#EXTINF:2,\nseg0.ts\n#EXTINF:2,\nseg1.ts\n"));
    // The missing end tag is what marks this playlist as live. The target is then the original
    // address, and no options for a local file are needed.
    const PreparedStream live = Prepare(server_.Url("/live/index.m3u8"));
    ASSERT_TRUE(live.Ok());
    EXPECT_FALSE(live.localPlaylist);
    EXPECT_EQ(live.target, server_.Url("/live/index.m3u8"));
    EXPECT_TRUE(live.mpvOptions.empty());

    // Sound in a playlist of its own: mpv reads the master and takes the bandwidth asked for.
    server_.Route(
        "/alt/master.m3u8",
        PlaylistReply("#EXTM3U\n"
                      "#EXT-X-MEDIA:TYPE=AUDIO,GROUP-ID=\"a\",NAME=\"zh\",URI=\"audio/zh.m3u8\"\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=900000,AUDIO=\"a\"\nhi.m3u8\n"
                      "#EXT-X-STREAM-INF:BANDWIDTH=300000,AUDIO=\"a\"\nlo.m3u8\n"));
    // Quality 1 is the lower of the two once they are sorted, so its bandwidth of 300000 is passed
    // on as hls-bitrate while the target remains the master.
    const PreparedStream master = Prepare(server_.Url("/alt/master.m3u8"), true, 1);
    ASSERT_TRUE(master.Ok());
    EXPECT_FALSE(master.localPlaylist);
    EXPECT_EQ(master.target, server_.Url("/alt/master.m3u8"));
    ASSERT_EQ(master.qualities.size(), 2u);
    EXPECT_EQ(master.quality, 1u);
    EXPECT_EQ(master.mpvOptions,
              (std::vector<std::pair<std::string, std::string>>{{"hls-bitrate", "300000"}}));
    // One request was for the live playlist and one for the master, both made by this test on the
    // same server.
    EXPECT_EQ(server_.Requests().size(), 2u) << "the variants are not fetched";
}

// mpv separates options by commas, so the comma inside "[file,http]" would end the value early
// without the outer brackets. A stream without options gives an empty string.
TEST(LoadfileOptions, BracketsEveryValue) {
    PreparedStream stream;
    EXPECT_EQ(player::LoadfileOptions(stream), "");
    stream.mpvOptions = {{"demuxer-lavf-format", "hls"},
                         {"demuxer-lavf-o", "protocol_whitelist=[file,http]"}};
    EXPECT_EQ(player::LoadfileOptions(stream),
              "demuxer-lavf-format=[hls],demuxer-lavf-o=[protocol_whitelist=[file,http]]");
}

TEST_F(StreamPrepare, AddressesPastAsciiGoOutEscaped) {
    // The episode address as the core holds it (GBK), a segment name with a blank and UTF-8.
    server_.Route("/%E7%94%B5%E5%BD%B1/index.m3u8",
                  PlaylistReply("#EXTM3U\n#EXTINF:2,\n\xE7\xAC\xAC 1.ts\n#EXT-X-ENDLIST\n"));
    // The GBK bytes must be turned into UTF-8 before they are escaped. Only then does the request
    // match the route above, which expects %E7%94%B5%E5%BD%B1.
    const PreparedStream stream = Prepare(server_.Url("/") + "电影"_gbk + "/index.m3u8");
    ASSERT_TRUE(stream.Ok()) << stream.reason;
    // Both parts have to be escaped in the written address: the folder taken from the request, and
    // the segment name, whose blank becomes %20.
    EXPECT_NE(ReadFile(stream.target).find(server_.Url("/%E7%94%B5%E5%BD%B1/%E7%AC%AC%201.ts")),
              std::string::npos)
        << ReadFile(stream.target);
}

TEST_F(StreamPrepare, AddressesResolveWhereARedirectLed) {
    server_.Route("/play/7.m3u8", Reply::Http("302 Found", {"Location: /cdn/real/index.m3u8"}));
    server_.Route("/cdn/real/index.m3u8",
                  PlaylistReply("#EXTM3U\n#EXTINF:2,\nseg0.ts\n#EXT-X-ENDLIST\n"));
    // The base for relative names is the address that finally answered. Using the one asked for
    // would give /play/seg0.ts, which is not where the segment is.
    const PreparedStream stream = Prepare(server_.Url("/play/7.m3u8"));
    ASSERT_TRUE(stream.Ok()) << stream.reason;
    EXPECT_NE(ReadFile(stream.target).find(server_.Url("/cdn/real/seg0.ts")), std::string::npos);
}

TEST_F(StreamPrepare, TellsEveryFailureWithItsReason) {
    server_.Route("/gone.m3u8", Reply::Http("404 Not Found", {}, "<html>404</html>"));
    server_.Route("/html.m3u8",
                  Reply::Http("200 OK", {"Content-Type: text/html"}, "<html>hello</html>"));
    // This has a correct header but no segment. It shares its failure kind with the HTML page, and
    // only the reason tells the two apart.
    server_.Route("/empty.m3u8", PlaylistReply("#EXTM3U\n#EXT-X-ENDLIST\n"));
    // 500 bytes are announced, but the connection is reset after the first few. The part received
    // starts like a playlist and must still not be taken for one.
    server_.Route("/cut.m3u8",
                  Reply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n#EXTM3U\n#EXTINF:2,\n",
                             Reply::Then::Reset));
    // The address redirects to itself, so following it has to stop at some point. The failure then
    // carries the status of the redirect, 302.
    server_.Route("/loop.m3u8", Reply::Http("302 Found", {"Location: /loop.m3u8"}));
    // A port on which nothing listens, so the connection fails at once and is told apart from a
    // server that accepts but stays silent.
    const std::string closed = "http://127.0.0.1:" + std::to_string(testsupport::ClosedPort());
    const struct {
        std::string address;
        StreamFailure failure;
        Text reason;
    } cases[] = {
        {closed + "/a.m3u8", StreamFailure::Connect, "视频地址没有应答（连不上）"_gbk},
        {server_.Url("/gone.m3u8"), StreamFailure::HttpStatus, "HTTP 404"},
        {server_.Url("/html.m3u8"), StreamFailure::NotPlaylist, "视频地址给出的不是播放列表"_gbk},
        {server_.Url("/empty.m3u8"), StreamFailure::NotPlaylist, "播放列表里没有视频"_gbk},
        {server_.Url("/cut.m3u8"), StreamFailure::Broken, "连接中断了"_gbk},
        {server_.Url("/loop.m3u8"), StreamFailure::HttpStatus, "HTTP 302"},
    };
    for (const auto& c : cases) {
        const PreparedStream stream = Prepare(c.address);
        EXPECT_EQ(stream.failure, c.failure) << c.address;
        EXPECT_EQ(stream.reason, c.reason) << c.address;
        // A failed preparation leaves the target empty, so there is no half-written playlist to
        // play by mistake.
        EXPECT_TRUE(stream.target.empty()) << c.address;
    }
    EXPECT_EQ(Prepare(server_.Url("/gone.m3u8")).httpStatus, 404);
}

TEST_F(StreamPrepare, ASilentServerIsATimeout) {
    server_.SetMode(LoopbackServer::Mode::Silent);
    // The server never answers, so the test lasts as long as the timeout; 1 s instead of the
    // default 5 keeps it short.
    const PreparedStream stream = Prepare(server_.Url("/index.m3u8"), true, {}, 1);
    EXPECT_EQ(stream.failure, StreamFailure::Timeout);
    EXPECT_EQ(stream.reason, "视频地址没有应答（超时）"_gbk);
}

// The decision is made from the address alone, so no request reaches the server, and the target is
// the address unchanged, query included.
TEST_F(StreamPrepare, AnMp4AddressIsHandedOverAsItIs) {
    const std::string address = server_.Url("/clips/film.MP4?t=1");
    const PreparedStream stream = Prepare(address);
    EXPECT_TRUE(stream.Ok());
    EXPECT_EQ(stream.target, address);
    EXPECT_FALSE(stream.localPlaylist);
    EXPECT_TRUE(stream.mpvOptions.empty());
    EXPECT_TRUE(server_.Requests().empty());
    // Only the end of the path counts, in either case of letters. A ".mp4" in the query does not
    // matter, and ".m3u8" followed by ".mp4" is no playlist.
    EXPECT_TRUE(player::IsHlsAddress("http://h/a/INDEX.M3U8?x=.mp4"));
    EXPECT_FALSE(player::IsHlsAddress("http://h/a/index.m3u8.mp4"));
}

// Keeps every report instead of only the last, so that a second or outdated one would show in the
// count.
class RecordingSink final : public player::StreamSink {
public:
    void StreamPrepared(const PreparedStream& stream) override {
        // A report may arrive on the preparer's worker thread, so adding to the list is guarded.
        std::lock_guard lock(mutex);
        reports.push_back(stream);
    }
    std::mutex mutex;
    std::vector<PreparedStream> reports;
};

TEST(StreamPreparer, ReportsOnceAndDropsASupersededPreparation) {
    LoopbackServer silent;
    silent.SetMode(LoopbackServer::Mode::Silent);
    LoopbackServer web;
    web.Route("/index.m3u8", PlaylistReply("#EXTM3U\n#EXTINF:2,\nseg0.ts\n#EXT-X-ENDLIST\n"));
    RecordingSink sink;
    // Declared outside the block because it is still needed after the preparer is gone, to check
    // that its folder was removed.
    std::filesystem::path folder;
    {
        player::StreamPreparer preparer;
        folder = preparer.Folder();
        // Runs each report at once against the sink, on whichever thread delivers it. The sink is
        // captured by reference and so must outlive the preparer, which the inner block ensures.
        const auto reportTo = [&sink](jobs::Report<player::StreamSink> report) { report(sink); };
        // The timeout of 30 s is long on purpose: the first preparation should end because the
        // second replaces it, and not because it ran out of time.
        preparer.Start({silent.Url("/index.m3u8"), true, 30, {}}, reportTo);
        // Waits until the silent server has received the request. Without this the second Start
        // could come before the first preparation had really begun, and the test would prove
        // nothing about stopping it.
        ASSERT_TRUE(silent.WaitForRequests(1, std::chrono::seconds(5)));
        preparer.Start({web.Url("/index.m3u8"), true, 30, {}}, reportTo);
        // Nothing may be read from the sink before this. Once the worker has finished, the reports
        // can be read without taking the lock.
        preparer.Join();
        ASSERT_EQ(sink.reports.size(), 1u) << "the silent one was stopped, its report dropped";
        EXPECT_TRUE(sink.reports[0].Ok());
        EXPECT_EQ(std::filesystem::path(sink.reports[0].target).parent_path(), folder);
        // The playlist file exists as long as the preparer does. Whoever plays the target has to
        // keep the preparer alive until then, since the folder goes at the end of this block.
        EXPECT_TRUE(std::filesystem::exists(sink.reports[0].target));
    }
    EXPECT_FALSE(std::filesystem::exists(folder)) << "the preparer's folder goes with it";
}

}  // namespace
