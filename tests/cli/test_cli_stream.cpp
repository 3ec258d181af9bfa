// lizhou-cli stream, run as the user runs it, on the sample web's test streams: the cleaned
// playlist to stdout, the qualities, the length and the adverts removed to stderr, a
// failure with its kind and reason and exit code 1.
#include <gtest/gtest.h>

#include <string>

#include "player/hls_playlist.h"
#include "sampleweb/sample_web.h"
#include "support/cli_process.h"

namespace {

using testsupport::RunCli;

// The cast turns a char8_t literal into a plain string with the same UTF-8 bytes, for comparing
// with stderr.
std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

class CliStream : public ::testing::Test {
protected:
    // Gives the full address of a test stream, which depends on where this test's own sample web
    // is listening.
    std::string Stream(const std::string& path) const { return web.Root() + "/streams/" + path; }
    sampleweb::SampleWeb web;
};

TEST_F(CliStream, PrintsTheFilmWithoutItsAdvert) {
    const auto outcome = RunCli({"stream", Stream("spliced/index.m3u8")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    // Parsing the output again proves that it is still a valid playlist. The base address serves
    // for relative entries, since text from stdout has none.
    const auto film = player::hls::ParsePlaylist(outcome.out, "file:///").media;
    EXPECT_EQ(film.segments.size(), 15u);
    EXPECT_DOUBLE_EQ(film.Seconds(), 60);
    EXPECT_EQ(outcome.out.find("/ads/"), std::string::npos);
    EXPECT_NE(outcome.err.find("length:\t60\n"), std::string::npos) << outcome.err;
    // One advert of 12 seconds was removed.
    EXPECT_NE(outcome.err.find("adverts:\t1\t12\n"), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("mpv-option:\tdemuxer-lavf-format=hls\n"), std::string::npos)
        << outcome.err;

    const auto kept = RunCli({"stream", "--keep-adverts", Stream("spliced/index.m3u8")});
    // With the advert left in, the length is 60 + 12 = 72 seconds, and the report counts nothing
    // as removed.
    EXPECT_EQ(player::hls::ParsePlaylist(kept.out, "file:///").media.Seconds(), 72);
    EXPECT_NE(kept.err.find("adverts:\t0\t0\n"), std::string::npos) << kept.err;
}

TEST_F(CliStream, ListsTheQualitiesAndPlaysTheOneAsked) {
    // Qualities count from 0, so 1 picks the second, 180p. Both are listed, but just the chosen
    // one is marked as played.
    const auto outcome = RunCli({"stream", "--quality", "1", Stream("master/master.m3u8")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_NE(outcome.err.find("quality:\t0\t270p\t450000\t" + Stream("master/480x270/index.m3u8") +
                               "\n"),
              std::string::npos)
        << outcome.err;
    EXPECT_NE(outcome.err.find("quality:\t1\t180p\t250000\t" + Stream("master/320x180/index.m3u8") +
                               "\tplayed\n"),
              std::string::npos)
        << outcome.err;
    // Segments are printed with full addresses, as a playlist read from stdout has no address to
    // resolve them against.
    EXPECT_NE(outcome.out.find(Stream("master/320x180/seg0.ts")), std::string::npos) << outcome.out;
}

TEST_F(CliStream, TellsAFailureAndHandsAnMp4Over) {
    const auto missing = RunCli({"stream", Stream("nothere/index.m3u8")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
    // The kind comes first, for programs, then the message for people; stdout stays empty so that
    // no player is handed a partial list.
    EXPECT_EQ(missing.err, "failure:\thttp-status\n" + Utf8(u8"播放失败：HTTP 404") + "\n");

    const auto mp4 = RunCli({"stream", Stream("h264-mp4/film.mp4")});
    EXPECT_EQ(mp4.exitCode, 0);
    // An MP4 is no playlist and has nothing to clean, so its address is passed on.
    EXPECT_EQ(mp4.out, Stream("h264-mp4/film.mp4") + "\n");

    // No address and a quality that is not a number are usage errors, told apart from a failed
    // stream by code 2.
    EXPECT_EQ(RunCli({"stream"}).exitCode, 2);
    EXPECT_EQ(RunCli({"stream", "--quality", "x", Stream("master/master.m3u8")}).exitCode, 2);
}

}  // namespace
