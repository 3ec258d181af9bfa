// The native player's test streams as the sample web serves them, checked with ffprobe and
// mpv: each is what it claims (codec, size, length), the spliced advert lengthens the film
// to 1:12 and the prepared playlist plays the film's 1:00 in mpv, the advert host sends CORS
// on one path only, the broken stream's segments answer 404 from the 7th, the slow CDN
// keeps its pace, and the collection-API source lists every kind as a line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/url_read.h"
#include "extract/gbk_literal.h"
#include "player/stream_prepare.h"
#include "sampleweb/sample_web.h"
#include "sampleweb/test_streams.h"
#include "search/api_details.h"
#include "search/play_lines.h"
#include "support/cli_process.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace {

using testsupport::RunProgram;

// "codec,width" of every video stream, "codec" of every audio stream, then the length in
// seconds, one a line, as ffprobe tells them.
std::vector<std::string> Probe(const std::string& address,
                               const std::vector<std::string>& options = {}) {
    std::vector<std::string> args{"-v", "error"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {"-show_entries", "stream=codec_name,width:format=duration", "-of",
                             "csv=p=0", address});
    std::vector<std::string> lines;
    // Blank lines part the programs of an HLS stream.
    for (std::string& line : testsupport::Lines(RunProgram("ffprobe", args).out))
        if (!line.empty()) lines.push_back(std::move(line));
    return lines;
}

double Seconds(const std::vector<std::string>& probe) {
    return probe.empty() ? 0 : std::atof(probe.back().c_str());
}

// The length mpv itself finds once it has opened the target, in seconds. mpv loads it as
// the player does: `loadfile TARGET replace OPTIONS` with the stream's own options (from a
// script, so nothing of the command line applies to the file).
double MpvLength(const player::PreparedStream& stream, const std::filesystem::path& folder) {
    const auto script = folder / "load.lua";
    std::ofstream(script) << "mp.register_event('file-loaded', function()\n"
                             "  print('LENGTH=' .. tostring(mp.get_property_number('duration')))\n"
                             "  mp.command('quit')\n"
                             "end)\n"
                             "mp.commandv('loadfile', [==["
                          << stream.target << "]==], 'replace', [==["
                          << player::LoadfileOptions(stream) << "]==])\n";
    const auto output = RunProgram("mpv", {"--no-config", "--idle=once", "--vo=null", "--ao=null",
                                           "--script=" + script.string()});
    const std::size_t at = output.out.find("LENGTH=");
    return at == std::string::npos ? 0 : std::atof(output.out.c_str() + at + 7);
}

class SampleStreams : public ::testing::Test {
protected:
    std::string Stream(const std::string& path) const { return web.Root() + "/streams/" + path; }
    player::PreparedStream Prepare(const std::string& path) const {
        return player::PrepareStream({web::Utf8ToText(Stream(path)), true, 10, {}}, folder, {});
    }
    sampleweb::SampleWeb web;
    testsupport::ScratchFolder scratch{"sample-streams"};
    const std::filesystem::path folder = scratch.Path();
};

TEST_F(SampleStreams, EachKindIsWhatItClaims) {
    const struct {
        const char* path;
        std::vector<std::string> streams;  // ffprobe's stream lines
        double seconds;
    } cases[] = {
        {"h264-ts/index.m3u8", {"h264,320", "aac"}, 6},
        {"hevc-ts/index.m3u8", {"hevc,320", "aac"}, 6},
        {"h264-mp4/film.mp4", {"h264,320", "aac"}, 6},
        {"hevc-mp4/film.mp4", {"hevc,320", "aac"}, 6},
        {"fmp4/index.m3u8", {"h264,320", "aac"}, 6},
        {"aes/index.m3u8", {"h264,320", "aac"}, 6},
        {"master/master.m3u8", {"h264,480", "aac", "h264,320", "aac", "h264,160", "aac"}, 6},
        {"spliced/index.m3u8", {"h264,320", "aac"}, 72},
        {"spliced-nocors/index.m3u8", {"h264,320", "aac"}, 72},
        {"broken/index.m3u8", {"h264,320", "aac"}, 12},
    };
    ASSERT_EQ(std::size(cases), sampleweb::TestStreamKinds().size());
    for (const auto& c : cases) {
        const std::vector<std::string> probe = Probe(Stream(c.path));
        ASSERT_GT(probe.size(), c.streams.size()) << c.path;
        // ffprobe lists an HLS program's streams once more; the first lines are the streams.
        for (std::size_t i = 0; i < c.streams.size(); ++i)
            EXPECT_EQ(probe[i], c.streams[i]) << c.path;
        EXPECT_NEAR(Seconds(probe), c.seconds, 0.2) << c.path;
    }
}

TEST_F(SampleStreams, TheSplicedAdvertIsGoneFromThePreparedPlaylist) {
    for (const char* path : {"spliced/index.m3u8", "spliced-nocors/index.m3u8"}) {
        const player::PreparedStream stream = Prepare(path);
        ASSERT_TRUE(stream.Ok()) << path;
        EXPECT_DOUBLE_EQ(stream.filmSeconds, 60) << path;
        EXPECT_DOUBLE_EQ(stream.droppedAdvertSeconds, 12) << path;
        EXPECT_NEAR(MpvLength(stream, folder), 60, 0.5) << path << ": mpv plays the film alone";
    }
    // Without the filter mpv plays the advert as part of the film.
    const auto whole = player::PrepareStream(
        {web::Utf8ToText(Stream("spliced/index.m3u8")), false, 10, {}}, folder, {});
    EXPECT_NEAR(MpvLength(whole, folder), 72, 0.5);
    // The other kinds keep their length through the preparation.
    for (const char* path : {"h264-ts/index.m3u8", "hevc-ts/index.m3u8", "aes/index.m3u8",
                             "fmp4/index.m3u8", "master/master.m3u8"}) {
        const player::PreparedStream stream = Prepare(path);
        ASSERT_TRUE(stream.Ok()) << path;
        EXPECT_EQ(stream.droppedAdvertRuns, 0) << path;
        EXPECT_NEAR(MpvLength(stream, folder), 6, 0.3) << path;
    }
}

TEST_F(SampleStreams, TheAdvertHostSendsCorsOnOnePathOnly) {
    const auto headerOf = [](const std::string& address) {
        web::PageRequest request;
        request.url = address;
        web::FetchPage(request);
        EXPECT_EQ(request.outcome.status, 200) << address;
        return request.responseHeaders;
    };
    EXPECT_NE(web.AdvertRoot(), web.Root()) << "another origin";
    EXPECT_NE(
        headerOf(web.AdvertRoot() + "/ads/cors/ad0.ts").find("Access-Control-Allow-Origin: *"),
        std::string::npos);
    EXPECT_EQ(headerOf(web.AdvertRoot() + "/ads/nocors/ad0.ts").find("Access-Control-Allow-Origin"),
              std::string::npos);
    EXPECT_NE(headerOf(Stream("spliced-nocors/film0.ts")).find("Access-Control-Allow-Origin: *"),
              std::string::npos);
}

TEST_F(SampleStreams, TheBrokenStreamRefusesItsSegmentsFromTheSeventh) {
    for (int segment = 0; segment < 12; ++segment) {
        web::PageRequest request;
        request.url = Stream("broken/seg" + std::to_string(segment) + ".ts");
        web::FetchPage(request);
        EXPECT_EQ(request.outcome.status, segment < sampleweb::kFirstMissingSegment ? 200 : 404)
            << segment;
    }
}

TEST_F(SampleStreams, TheSlowCdnKeepsItsPace) {
    const Bytes fast = base::ReadUrlBytes(Stream("h264-ts/seg0.ts"), 10);
    ASSERT_GT(fast.size(), 20000u);
    const auto start = std::chrono::steady_clock::now();
    const Bytes slow = base::ReadUrlBytes(web.Root() + "/slow/streams/h264-ts/seg0.ts", 30);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_EQ(slow, fast);
    const double expected = static_cast<double>(fast.size()) / sampleweb::kSlowCdnBytesPerSecond;
    EXPECT_GT(seconds, expected * 0.8);
    EXPECT_LT(seconds, expected * 2 + 0.5);
}

TEST_F(SampleStreams, TheCollectionApiSourceListsEveryKindAsALine) {
    const std::string api = web.Root() + "/api/streams/api.php/provide/vod/";
    EXPECT_NE(base::ReadUrlBytes(api + "?ac=videolist&wd=%E6%B5%8B%E8%AF%95%E6%B5%81", 10)
                  .find("\"total\":1"),
              std::string::npos);
    EXPECT_NE(
        base::ReadUrlBytes(api + "?ac=videolist&wd=%E6%98%9F%E6%B2%B3", 10).find("\"total\":0"),
        std::string::npos)
        << "other words find nothing here";
    const auto detail =
        search::ReadApiDetail(base::ReadUrlBytes(api + "?ac=videolist&ids=9001", 10));
    const auto& kinds = sampleweb::TestStreamKinds();
    ASSERT_EQ(detail.lines.size(), kinds.size() + 1) << "the ten kinds and the slow CDN";
    for (std::size_t i = 0; i < detail.lines.size(); ++i) {
        ASSERT_EQ(detail.lines[i].items.size(), 2u);
        const Text address = detail.lines[i].items[0].address;
        const std::string expected = i < kinds.size()
                                         ? Stream(kinds[i].path)
                                         : web.Root() + "/slow/streams/" + kinds[0].path;
        EXPECT_EQ(address, expected);
        EXPECT_EQ(web::TextToUtf8(detail.lines[i].name),
                  i < kinds.size() ? kinds[i].line : web::TextToUtf8("慢速CDN"_gbk));
        EXPECT_EQ(detail.lines[i].items[1].address, expected + "?ep=2");
    }
    EXPECT_EQ(detail.lines[7].name, "插播广告"_gbk);
}

}  // namespace
