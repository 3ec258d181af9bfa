#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/ini_file.h"
#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "support/scratch_folder.h"

namespace {

// A lizhou.ini in a fresh folder, removed with the test.
class IniFixture : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& content) {
        const auto file = folder_ / "lizhou.ini";
        // Binary mode keeps the \r\n, the byte order mark and the GBK or UTF-8 bytes as given. The
        // stream is a temporary: it is flushed and closed at the end of this statement, before the
        // caller can load the path.
        std::ofstream(file, std::ios::binary) << content;
        return file;
    }

    testsupport::ScratchFolder folder_{"settings"};
};

using SettingsFile = IniFixture;

TEST_F(SettingsFile, MissingFileGivesTheBuiltInValues) {
    // Nothing writes absent.ini, so the path is valid but the file is not there; Load has to
    // return defaults instead of throwing.
    const auto settings = base::Settings::Load(folder_ / "absent.ini");
    EXPECT_EQ(settings.configAddress, "http://config.lizhou.example/lizhou.txt");
    // The probe is a real public page: a placeholder would end every unconfigured start.
    EXPECT_TRUE(settings.probeAddress.starts_with("http://")) << settings.probeAddress;
    // The exact probe address is left open. What is ruled out is the reserved .example domain and
    // the two loopback spellings, which could not show that there is a connection.
    EXPECT_EQ(settings.probeAddress.find(".example"), std::string::npos) << settings.probeAddress;
    EXPECT_EQ(settings.probeAddress.find("127.0.0.1"), std::string::npos) << settings.probeAddress;
    EXPECT_EQ(settings.probeAddress.find("localhost"), std::string::npos) << settings.probeAddress;
    for (int site = 1; site <= base::kSiteCount; ++site) {
        EXPECT_EQ(settings.SiteRoot(site), "") << "no known address: site " << site << " is off";
        EXPECT_FALSE(settings.SiteOn(site));
    }
    // Site numbers start at 1. Numbers off either end, 0 and 17, must give an empty root and not
    // read outside the table.
    EXPECT_EQ(settings.SiteRoot(0), "");
    EXPECT_EQ(settings.SiteRoot(17), "");
    EXPECT_EQ(settings.markers.tencent, "qq.com");
    EXPECT_EQ(settings.markers.mangoTv, "mgtv.com");
    EXPECT_EQ(settings.markers.wasu, "wasu.cn");
    EXPECT_EQ(settings.markers.cloudPlay, "") << "site 15 has no host";
}

TEST_F(SettingsFile, GivenKeysOverrideAndMissingKeysKeepTheirDefaults) {
    const auto file = Write(
        "\xEF\xBB\xBF; written by hand\r\n"
        "[config]\r\n"
        "Address = http://127.0.0.1:8080/config.html\r\n"
        "[Sites]\r\n"
        "1=http://127.0.0.1:8080/s1\r\n"
        "3 = http://127.0.0.1:8080/s3/\r\n"
        "15=http://kuyun.sample:81/s15\r\n"
        "[markers]\n"
        "tencent=qq.sample\n"
        "Youku=\xE4\xBC\x98\xE9\x85\xB7.sample\n");  // 优酷 in UTF-8
    const auto settings = base::Settings::Load(file);

    EXPECT_EQ(settings.configAddress, "http://127.0.0.1:8080/config.html");
    EXPECT_EQ(settings.probeAddress, base::Settings::Defaults().probeAddress);
    EXPECT_EQ(settings.SiteRoot(1), "http://127.0.0.1:8080/s1");
    EXPECT_EQ(settings.SiteRoot(2), "") << "missing: the built-in value, off";
    EXPECT_EQ(settings.SiteRoot(3), "http://127.0.0.1:8080/s3")
        << "a final / would double every search path's";
    EXPECT_EQ(settings.markers.tencent, "qq.sample");
    EXPECT_EQ(settings.markers.youku, "优酷.sample"_gbk) << "UTF-8 in the file, GBK in the program";
    EXPECT_EQ(settings.markers.sohu, "sohu.com");
    EXPECT_EQ(settings.markers.cloudPlay, "kuyun") << "first word of site 15's host";
}

TEST_F(SettingsFile, CloudPlayGivenInTheFileWins) {
    // The variable holds the path of the written file; loading happens on the next line. The root
    // alone would give kuyun, so yunbo shows that a given key beats the derived value.
    const auto settings = Write("[sites]\n15=http://kuyun.sample\n[markers]\nCloudPlay=yunbo\n");
    EXPECT_EQ(base::Settings::Load(settings).markers.cloudPlay, "yunbo");
}

TEST_F(SettingsFile, AdvertRemovalIsOnUnlessSwitchedOff) {
    EXPECT_TRUE(base::Settings::Load(folder_ / "absent.ini").removeAdverts);
    const std::pair<const char*, bool> cases[] = {
        {"0", false}, {" Off ", false}, {"false", false}, {"no", false},
        {"1", true},  {"yes", true},    {"", true},       {"maybe", true},
    };
    for (const auto& [value, on] : cases) {
        const auto settings =
            base::Settings::Load(Write(std::string("[player]\nRemoveAdverts=") + value + "\n"));
        EXPECT_EQ(settings.removeAdverts, on) << "RemoveAdverts=" << value;
        EXPECT_NE(settings.EffectiveIni().find(on ? "RemoveAdverts=1" : "RemoveAdverts=0"),
                  std::string::npos);
    }
}

TEST_F(SettingsFile, SideWindowKeysHaveDefaultsAndCanBeGiven) {
    const auto defaults = base::Settings::Load(folder_ / "absent.ini");
    EXPECT_EQ(defaults.feedback.board, "http://feedback.lizhou.example");
    EXPECT_EQ(defaults.feedback.token.size(), 32u);
    EXPECT_EQ(defaults.feedback.token.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(defaults.feedback.mail, "lizhou@example.com");
    EXPECT_EQ(defaults.feedback.tel.size(), 11u);
    EXPECT_EQ(defaults.feedback.qq.size(), 9u);
    EXPECT_EQ(defaults.music.kugouSongPage, "https://www.kugou.com");
    EXPECT_EQ(defaults.music.stopAddress, "about:blank");
    EXPECT_EQ(defaults.music.file, folder_ / "Music configuration.ini") << "beside lizhou.ini";
    EXPECT_EQ(defaults.about.contact, "http://contact.lizhou.example/");
    EXPECT_EQ(defaults.about.userGroup, "http://group.lizhou.example/");

    const auto settings = base::Settings::Load(Write(
        "[feedback]\r\nBoard = http://127.0.0.1:9/ \r\nToken=00000000000000000000000000000000\r\n"
        "Ip=10.0.0.1\r\nTel=13900000000\r\nMail=a@b.c\r\nQQ=123456789\r\n"
        "[music]\r\nKugouSongPage=http://127.0.0.1:9/kugou/\r\nStopAddress=http://127.0.0.1:9/"
        "stop\r\n"
        "[about]\r\nContact=http://127.0.0.1:9/c\r\nUserGroup=http://127.0.0.1:9/g\r\n"));
    EXPECT_EQ(settings.feedback.board, "http://127.0.0.1:9") << "paths are appended to it";
    EXPECT_EQ(settings.feedback.token, "00000000000000000000000000000000");
    EXPECT_EQ(settings.feedback.ip, "10.0.0.1");
    EXPECT_EQ(settings.feedback.tel, "13900000000");
    EXPECT_EQ(settings.feedback.mail, "a@b.c");
    EXPECT_EQ(settings.feedback.qq, "123456789");
    EXPECT_EQ(settings.music.kugouSongPage, "http://127.0.0.1:9/kugou");
    EXPECT_EQ(settings.music.stopAddress, "http://127.0.0.1:9/stop");
    EXPECT_EQ(settings.about.contact, "http://127.0.0.1:9/c");
    EXPECT_EQ(settings.about.userGroup, "http://127.0.0.1:9/g");
}

TEST(IniFile, ParsesSectionsKeysAndComments) {
    // Both comment lines contain an equals sign, so a parser that missed the ; or # would store a
    // key and fail the lookup below.
    const auto ini = base::IniFile::Parse(
        "top=before any section\n"
        "[a]\n"
        "; comment=no\n"
        "# comment=no\n"
        "key = value with = sign \n"
        "KEY=second is ignored\n"
        "empty=\n"
        "no equals sign\n"
        "[ B ]\r\n"
        "x=1\r\n");
    struct Case {
        const char* section;
        const char* key;
        // An optional keeps two results apart: "empty=" is present with the value "", while an
        // unknown key, an unknown section or a line without = gives nullopt.
        std::optional<std::string> value;
    };
    // The empty section name reaches lines above the first header. In "key = value with = sign "
    // the first = splits and later ones belong to the value; the following KEY line is a repeat,
    // so the first value stands.
    const Case cases[] = {
        {"", "top", "before any section"},
        {"a", "key", "value with = sign"},
        {"A", "Key", "value with = sign"},
        {"a", "empty", ""},
        {"a", "comment", std::nullopt},
        {"a", "no equals sign", std::nullopt},
        {"b", "x", "1"},
        {"a", "x", std::nullopt},
        {"c", "x", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.Value(c.section, c.key), c.value) << "[" << c.section << "] " << c.key;
}

TEST(IniFile, EntriesOfASectionKeepFileOrderCaseAndRepeats) {
    const auto ini = base::IniFile::Parse(
        "[list]\nzeta = 1\nAlpha=2\n; gone=3\n[other]\nbeta=4\n[LIST]\nzeta=5\nempty=\n");
    const auto entries = ini.Entries("List");
    std::vector<std::pair<std::string, std::string>> seen;
    for (const auto& entry : entries) seen.emplace_back(entry.key, entry.value);
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{
                        {"zeta", "1"}, {"Alpha", "2"}, {"zeta", "5"}, {"empty", ""}}));
    EXPECT_EQ(ini.Value("list", "zeta"), "1") << "a single value is still the first";
    EXPECT_TRUE(ini.Entries("none").empty());
}

}  // namespace
