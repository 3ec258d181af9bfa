// A collection-API play line in the player: each episode plays as its own address asks,
// whatever the line is called.
#include <gtest/gtest.h>

#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "player/line_play.h"
#include "player/player_model.h"

using namespace player;

namespace {

// Checks how an episode of a collection-API line is played when its address decides and not the
// name of its line. LinePlayTarget and LineUsesInterfaces are tried on single addresses first;
// then a PlayerModel built from a HandOver goes through a whole line, row by row. The parse
// prefixes come from this document, where entries between # marks pair a key such as JX1 with an
// address. The last test sets a real platform beside a line of the same name, with the same
// address in both.
const Text kDocument =
    "MS3#JX1http://one.example/?url=#JX2http://two.example/?v=#BFYGGhttp://ad.example/p#";
// Has to equal the JX1 address in kDocument: the session test expects it in front of a platform
// episode before any interface button has been chosen.
const Text kPrefix = "http://one.example/?url=";

// The domains are derived from the default settings, so these tests rely on qq.com, youku.com and
// iqiyi.com being covered by the default markers.
std::vector<Text> Domains() { return PlatformDomains(base::Settings::Defaults().markers); }

// A line's items as an answer writes them: "label$address".
search::PlayLine LineOf(const Text& name, const std::vector<Text>& items) {
    // The line starts with its name and no items, and each text then goes through ReadLineItem.
    // The tests thus use the same splitting of label and address as the program does.
    search::PlayLine line{name, {}};
    for (const Text& item : items) line.items.push_back(search::ReadLineItem(item));
    return line;
}

// Three outcomes are told apart: a stream address goes to the native player, a page on a
// platform's domain goes through the parse prefix, and the rest plays directly. Only the address's
// own path and host count. An m3u8 or platform address wrapped in another page's query therefore
// leaves that page a direct one.
TEST(LinePlay, EachAddressPlaysAsItAsks) {
    struct Case {
        const char* what;
        Text address;
        PlayMode mode;
        Text played;
    };
    const std::vector<Case> cases = {
        {"m3u8", "https://cdn.x/20260101/ab/index.m3u8", PlayMode::NativeStream,
         "https://cdn.x/20260101/ab/index.m3u8"},
        {"m3u8 with a query, letter case", "https://cdn.x/a/INDEX.M3U8?sign=1",
         PlayMode::NativeStream, "https://cdn.x/a/INDEX.M3U8?sign=1"},
        {"mp4", "http://cdn.x/1.mp4", PlayMode::Direct, "http://cdn.x/1.mp4"},
        {"platform page", "https://v.qq.com/x/cover/a1.html", PlayMode::ParseInterface,
         kPrefix + "https://v.qq.com/x/cover/a1.html"},
        {"platform's own host name", "http://qq.com/x.html", PlayMode::ParseInterface,
         kPrefix + "http://qq.com/x.html"},
        {"a platform domain as a bare host", "v.youku.com/v_show/id_x.html",
         PlayMode::ParseInterface, kPrefix + "v.youku.com/v_show/id_x.html"},
        {"platform host with a port and upper case", "https://WWW.IQIYI.COM:443/v_1.html",
         PlayMode::ParseInterface, kPrefix + "https://WWW.IQIYI.COM:443/v_1.html"},
        {"a host that only ends like a domain", "https://notqq.com/x.html", PlayMode::Direct,
         "https://notqq.com/x.html"},
        {"a share page", "https://share.cdn.x/share/8f2a", PlayMode::Direct,
         "https://share.cdn.x/share/8f2a"},
        {"a parse page wrapping a platform address", "https://jx.x/?url=https://v.qq.com/x/1.html",
         PlayMode::Direct, "https://jx.x/?url=https://v.qq.com/x/1.html"},
        {"a parse page wrapping an m3u8 address", "https://jx.x/play?url=https://c.x/1.m3u8",
         PlayMode::Direct, "https://jx.x/play?url=https://c.x/1.m3u8"},
        {"a page without a scheme", "share.x/play/9", PlayMode::Direct, "http://share.x/play/9"},
    };
    for (const auto& c : cases) {
        // The last value of the context says whether streams can be played. It is true here, so
        // the m3u8 rows come out as NativeStream.
        const PlayTarget target =
            LinePlayTarget(c.address, Domains(), {kPrefix, "http://other.example", true});
        EXPECT_EQ(target.mode, c.mode) << c.what;
        EXPECT_EQ(target.address, c.played) << c.what;
    }
    // With that value false the same kind of address falls back to the parse prefix, although its
    // host belongs to no platform.
    const PlayTarget noHls = LinePlayTarget("http://c.x/1.m3u8", Domains(), {kPrefix, "", false});
    EXPECT_EQ(noHls.mode, PlayMode::ParseInterface)
        << "without the native player, as the m3u8 platform does";
    EXPECT_EQ(noHls.address, kPrefix + "http://c.x/1.m3u8");
}

// One episode that needs a parse interface is enough for the whole line, wherever it stands in the
// list. A stream on a platform's host does not count, because the stream check comes before the
// domain check.
TEST(LinePlay, TheInterfaceButtonsAreOfferedForALineWithAPlatformEpisode) {
    struct Case {
        std::vector<Text> items;
        bool usesInterfaces;
    };
    const Case cases[] = {
        {{"1$https://v.qq.com/x/cover/a.html"}, true},
        {{"1$http://a/1.m3u8", "2$www.iqiyi.com/v_1.html"}, true},  // a bare platform host
        {{"1$http://a/1.m3u8", "2$http://a/2.mp4"}, false},
        {{"1$https://jx.example/?url=https://v.qq.com/x/1.html"},
         false},                                   // a parse page plays as a page
        {{"1$https://v.qq.com/x/1.m3u8"}, false},  // an HLS stream, whatever its host
        {{"预告"_gbk}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LineUsesInterfaces(LineOf("线路1"_gbk, c.items), Domains()), c.usesInterfaces)
            << c.items.front();
}

// The calls build on each other: the rows are selected in order, and the checks after the loop
// concern the row selected last.
TEST(LinePlay, TheSessionListsTheLineAndPlaysEachEpisodeByItsAddress) {
    HandOver handOver;
    handOver.currentTitle = "星河"_gbk;
    handOver.currentPlatform = "wlm3u8";
    handOver.line =
        LineHandOver{LineOf("wlm3u8", {"第01集$https://share.x/share/1"_gbk,
                                       "第02集$https://c.x/2/index.m3u8"_gbk,
                                       "https://v.qq.com/x/3.html", "第04集$http://c.x/4.mp4"_gbk}),
                     Domains()};
    PlayerModel session(handOver, kDocument, "http://other.example");
    ASSERT_EQ(session.Rows().size(), 4u);
    EXPECT_EQ(session.Rows()[0].label, "第01集"_gbk);
    EXPECT_EQ(session.Rows()[2].label, "https://v.qq.com/x/3.html")
        << "an item without $ is its own label";
    EXPECT_EQ(session.Caption(), "星河『来自wlm3u8』"_gbk);
    // Each item ends in CR LF, the last one included. The item without a label is written as its
    // bare address, not as the address twice with a $ between.
    EXPECT_EQ(session.CopyText(),
              Text("第01集$https://share.x/share/1\r\n第02集$https://c.x/2/index.m3u8\r\n"_gbk) +
                  "https://v.qq.com/x/3.html\r\n" + "第04集$http://c.x/4.mp4\r\n"_gbk);
    const std::vector<std::pair<PlayMode, Text>> played = {
        {PlayMode::Direct, "https://share.x/share/1"},
        {PlayMode::NativeStream, "https://c.x/2/index.m3u8"},
        {PlayMode::ParseInterface, kPrefix + "https://v.qq.com/x/3.html"},
        {PlayMode::Direct, "http://c.x/4.mp4"},
    };
    // The second item is a stream and the third a platform page, so the mode has to be worked out
    // afresh for each row and not once for the line.
    for (int row = 0; row < 4; ++row) {
        const auto playback = session.SelectRow(row);
        ASSERT_TRUE(playback.has_value()) << row;
        EXPECT_EQ(playback->target.mode, played[row].first) << row;
        EXPECT_EQ(playback->target.address, played[row].second) << row;
    }
    // Row 3 was the last one selected, and as a direct episode its address carries no prefix.
    EXPECT_EQ(session.BrowserAddress(), Text("http://c.x/4.mp4"));
    // An interface button reloads the episode through its prefix, as for every platform.
    const auto through = session.ChooseInterface(2);
    // The chosen interface applies to the current episode, here the mp4 file of row 3, even though
    // that address would otherwise play directly.
    ASSERT_TRUE(through.has_value());
    // Button 2 stands for the JX2 entry of kDocument, whose prefix is simply put in front of the
    // address.
    EXPECT_EQ(through->target.address, "http://two.example/?v=http://c.x/4.mp4");
}

// The program's own player takes m3u8 streams, .mp4 files and the mp4 platform's episodes;
// a line called "mp4" is no mp4 platform: its pages stay pages.
TEST(LinePlay, ALineCalledLikeAPlatformIsNoPlatform) {
    // This side is the real platform: no line is set, and the episodes lie in the text kept for
    // the mp4 source.
    HandOver platform;
    platform.currentPlatform = "mp4";
    search::EpisodesOf(platform.episodeTexts, search::PlaySource::Mp4) =
        "1$http://c.x/play?id=1\r\n";
    HandOver line;
    line.currentPlatform = "mp4";
    line.line = LineHandOver{
        {"mp4",
         {{"1", "http://c.x/play?id=1"}, {"2", "http://c.x/2.mp4"}, {"3", "http://c.x/3.m3u8"}}},
        Domains()};
    // Both hand-overs carry the name "mp4". The one that holds a line reports no platform, which
    // is what keeps the platform's rules away from its episodes.
    EXPECT_EQ(platform.Platform(), search::PlaySource::Mp4);
    EXPECT_EQ(line.Platform(), std::nullopt);

    PlayerModel onPlatform(platform, kDocument, "http://other.example");
    const auto page = onPlatform.SelectRow(0);
    ASSERT_TRUE(page.has_value());
    // The address has no .mp4 ending, so it is the platform that makes it play natively.
    EXPECT_TRUE(PlaysNatively(platform.Platform(), page->target)) << "the mp4 platform's episode";

    PlayerModel onLine(line, kDocument, "http://other.example");
    // Row 0 has the same address as the platform's episode above but no platform behind it, so it
    // stays a page. Rows 1 and 2 qualify by their own .mp4 and .m3u8 addresses.
    const bool natively[] = {false, true, true};
    for (int row = 0; row < 3; ++row) {
        const auto playback = onLine.SelectRow(row);
        ASSERT_TRUE(playback.has_value()) << row;
        EXPECT_EQ(PlaysNatively(line.Platform(), playback->target), natively[row]) << row;
    }
}

}  // namespace
