#include <gtest/gtest.h>

#include <string>

#include "base/remote_config.h"
#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "search/site_server.h"

namespace {

TEST(DecodeCharRefs, DecodesDecimalReferencesUntilAPieceWithoutDigits) {
    struct Case {
        const char* refs;
        const char* text;
    };
    const Case cases[] = {
        {"&#104;&#105;", "hi"},
        {"&#104&#105", "hi"},         // the ";" is not needed
        {"&#104;tail&#105;;", "hi"},  // what follows the digits is ignored
        {"lead&#104;&#105;", "hi"},   // the text before the first reference goes
        {"&#104;&#;&#105;", "h"},     // no digits: code 0 ends the text
        {"&#104;&#x69;&#105;", "h"},  // hexadecimal is not understood
        {"&#104;&#0;&#105;", "h"},
        {"&#20013;&#25991;", "中文"_gbk},  // to GBK
        {"&#9731;", "\x81\x37\xA3\x30"},   // no GBK form: its four-byte code
        {"plain text", ""},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(base::DecodeCharRefs(c.refs), c.text) << c.refs;
}

TEST(DecodeCharRefs, BuiltInConfigAddressIsStoredEncoded) {
    EXPECT_EQ(base::Settings::Defaults().configAddress, "http://config.lizhou.example/lizhou.txt");
}

TEST(CutRemoteConfig, CutsEveryKeyUpToTheNextHash) {
    const auto config = base::CutRemoteConfig(
        "<html><body>BBHv1.6#XZDZhttp://dl.sample/lizhou#TZ1新版本/请下载/谢谢#TZ2维护中#MS1#"_gbk
        "GGTPhttp://pic.sample/ad#YPPHGGhttp://pic.sample/rank#YPHDPGGhttp://pic.sample/slide#"
        "JX1http://p1/?url=#JX2http://p2/?v=#JX3http://p3/#JX4http://p4/#JX5http://p5/#"
        "BFYGGhttp://pic.sample/player#</body></html>");
    EXPECT_EQ(config.bbh, "v1.6");
    EXPECT_EQ(config.xzdz, "http://dl.sample/lizhou");
    // In the two notices a "/" stands for a line break. Addresses such as xzdz above keep their
    // slashes.
    EXPECT_EQ(config.tz1, "新版本\r\n请下载\r\n谢谢"_gbk);
    EXPECT_EQ(config.tz2, "维护中"_gbk);
    EXPECT_EQ(config.ms, "1");
    EXPECT_EQ(config.AdvertPictureAddress(), "http://pic.sample/ad.jpg");
    EXPECT_EQ(config.RankingsBannerAddress(), "http://pic.sample/rank.jpg");
    EXPECT_EQ(config.SlidesBannerAddress(), "http://pic.sample/slide.jpg");
    EXPECT_EQ(config.PlayerAdvertAddress(), "http://pic.sample/player.jpg");
    // JX1 to JX5 fill the places 0 to 4.
    const std::array<Text, 5> jx = {"http://p1/?url=", "http://p2/?v=", "http://p3/", "http://p4/",
                                    "http://p5/"};
    EXPECT_EQ(config.jx, jx);
    EXPECT_EQ(base::DecideRunMode(config), base::RunMode::Normal);
}

TEST(CutRemoteConfig, KeyCaseRules) {
    struct Case {
        const char* name;
        Text document;
        // A pointer to member, so that each row can name the one field it checks.
        Text base::RemoteConfig::*field;
        Text expected;
    };
    // ms, xzdz, tz1 and tz2 are found in either case; bbh, ggtp and bfygg need the exact one. The
    // first match counts even inside a word: in "Our programs#MS1#" the "ms" of "programs" is
    // followed directly by "#", so the value is empty and MS1 is not looked at.
    const Case cases[] = {
        {"BBH in lower case is not the key", "bbhv1.5#", &base::RemoteConfig::bbh, ""},
        {"exact BBH after a lower-case one", "bbhv1.5#BBHv1.6#", &base::RemoteConfig::bbh, "v1.6"},
        {"XZDZ in lower case is found", "xzdzhttp://dl#", &base::RemoteConfig::xzdz, "http://dl"},
        {"Ms counts as MS", "Ms0#", &base::RemoteConfig::ms, "0"},
        {"ms inside an English word is taken", "Our programs#MS1#", &base::RemoteConfig::ms, ""},
        {"word before the real key", "Teams play#MS2#", &base::RemoteConfig::ms, " play"},
        {"tz1 lower case, two slashes", "tz1a/b/c#", &base::RemoteConfig::tz1, "a\r\nb\r\nc"},
        {"TZ2 slashes", "Tz2/x/#", &base::RemoteConfig::tz2, "\r\nx\r\n"},
        {"key without a closing hash", "BBHv1.6", &base::RemoteConfig::bbh, ""},
        {"GGTP exact case", "ggtphttp://a#GGTPhttp://b#", &base::RemoteConfig::ggtp, "http://b"},
        {"BFYGG exact case", "bfygghttp://a#", &base::RemoteConfig::bfygg, ""},
        {"first occurrence counts", "MS2#MS0#", &base::RemoteConfig::ms, "2"},
        {"empty document", "", &base::RemoteConfig::xzdz, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::CutRemoteConfig(c.document).*c.field, c.expected) << c.name;
}

TEST(CutRemoteConfig, ParseInterfacesAreExactCase) {
    const auto config = base::CutRemoteConfig("jx1lower#JX1upper#JX3three#");
    EXPECT_EQ(config.jx[0], "upper");
    // JX2 is absent, and its place stays empty; JX3 does not move up.
    EXPECT_EQ(config.jx[1], "");
    EXPECT_EQ(config.jx[2], "three");
}

TEST(CutRemoteConfig, EmptyPictureValueStillGetsTheSuffix) {
    // A missing key thus gives ".jpg" and not an empty address, so testing the address for
    // emptiness does not reveal it.
    EXPECT_EQ(base::CutRemoteConfig("").AdvertPictureAddress(), ".jpg");
}

TEST(RunMode, FollowsMsAndBbh) {
    struct Case {
        Text ms;
        Text bbh;
        base::RunMode mode;
    };
    using enum base::RunMode;
    const Case cases[] = {
        {"0", "v1.6", End},           {"0", "", End},
        {"1", "v1.6", Normal},        {"1", "v1.6.1", ForcedUpdate},
        {"1", "", ForcedUpdate},      {"1", "V1.6", ForcedUpdate},
        {"2", "v1.6", ServiceNotice}, {"2", "v9", ServiceNotice},
        {"", "v1.6", Normal},         {"3", "", Normal},
        {" 1", "v2", Normal},         {"01", "v2", Normal},
        {"0 ", "", Normal},
    };
    for (const auto& c : cases)
        EXPECT_EQ(base::DecideRunMode(c.ms, c.bbh), c.mode)
            << "MS '" << c.ms << "' BBH '" << c.bbh << "'";
}

TEST(RunMode, MsInsideAWordEndsOnlyWhenItsTextIsAMode) {
    // The "ms" in "Teams0" gives "0" and ends the program, although MS1 with BBHv0 would have
    // forced an update.
    EXPECT_EQ(base::DecideRunMode(base::CutRemoteConfig("Teams0#MS1#BBHv0#")), base::RunMode::End);
    // Here the value is " play", which is no mode, so the later MS0 has no effect.
    EXPECT_EQ(base::DecideRunMode(base::CutRemoteConfig("Teams play#MS0#")), base::RunMode::Normal);
}

// In C++20 a u8 literal consists of char8_t, which std::string does not take directly, so the
// bytes are copied over one by one.
std::string Utf8(std::u8string_view text) { return std::string(text.begin(), text.end()); }

TEST(FetchRemoteConfig, FetchesTheDocumentAndCutsIt) {
    testsites::SiteServer server;
    // A UTF-8 page that says so: the notice arrives as GBK text.
    server.Serve("/lizhou.html",
                 Utf8(u8"<html><head><meta charset=\"utf-8\"></head><body>"
                      u8"BBHv1.7#XZDZhttp://dl.sample/#TZ1发现新版本/请更新#MS1#JX1http://p/?u=#"
                      u8"GGTPhttp://pic.sample/ad#</body></html>"));
    auto settings = base::Settings::Defaults();
    settings.configAddress = server.Root() + "/lizhou.html";
    const auto config = base::FetchRemoteConfig(settings, [] {});

    EXPECT_EQ(config.bbh, "v1.7");
    EXPECT_EQ(config.xzdz, "http://dl.sample/");
    EXPECT_EQ(config.tz1, "发现新版本\r\n请更新"_gbk);
    EXPECT_EQ(config.jx[0], "http://p/?u=");
    EXPECT_EQ(config.AdvertPictureAddress(), "http://pic.sample/ad.jpg");
    EXPECT_NE(config.document.find("BBHv1.7#"), Text::npos);
    // MS1 together with v1.7, which differs from "v1.6", gives the forced update.
    EXPECT_EQ(base::DecideRunMode(config), base::RunMode::ForcedUpdate);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/lizhou.html");
}

TEST(FetchRemoteConfig, UnreachableDocumentGivesEmptyValuesAndANormalRun) {
    Text address;
    {
        // The server lives only in this block. It supplies a real local address, and once it is
        // destroyed nothing should answer there.
        testsites::SiteServer gone;
        address = gone.Root() + "/lizhou.html";
    }
    auto settings = base::Settings::Defaults();
    settings.configAddress = address;
    const auto config = base::FetchRemoteConfig(settings);
    EXPECT_EQ(config.document, "");
    EXPECT_EQ(config.bbh, "");
    EXPECT_EQ(config.ms, "");
    EXPECT_EQ(config.AdvertPictureAddress(), ".jpg");
    // With the document out of reach ms is empty, which is no mode, so a failed fetch neither ends
    // the program nor forces an update.
    EXPECT_EQ(base::DecideRunMode(config), base::RunMode::Normal);
}

}  // namespace
