// Every character kept, end to end: a collection-API source whose name carries an emoji
// (in lizhou.ini, UTF-8) answers a title with characters GBK lacks; the title reaches the
// row, lizhou-cli's output, lizhou.db and back, and the name survives lizhou.ini being
// rewritten, all byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "history/database.h"
#include "history/history_fixture.h"
#include "history/record_store.h"
#include "support/cli_process.h"
#include "support/loopback_server.h"
#include "web/encoding.h"

namespace {

using testsupport::Lines;
using testsupport::LoopbackServer;
using testsupport::Reply;
using testsupport::RunCli;

// 🎬卧龙资源, and a title of an emoji, a GBK word, GB18030's ḿ (whose GBK code is a
// private-use character) and a flag sequence with a variation selector and a joiner.
const std::string kName = "\xF0\x9F\x8E\xAC\xE5\x8D\xA7\xE9\xBE\x99\xE8\xB5\x84\xE6\xBA\x90";
const std::string kTitle =
    "\xF0\x9F\x98\x80\xE5\x8D\xA7\xE9\xBE\x99 \xE1\xB8\xBF "
    "\xF0\x9F\x8F\xB3\xEF\xB8\x8F\xE2\x80\x8D\xF0\x9F\x8C\x88";
const std::string kWord = "\xE5\x8D\xA7\xE9\xBE\x99\xF0\x9F\x98\x80";  // 卧龙😀
const std::string kWordEscaped = "%E5%8D%A7%E9%BE%99%F0%9F%98%80";

class EveryCharacter : public historytest::DatabaseFolder {
protected:
    std::string Settings() const { return (folder / "lizhou.ini").string(); }

    std::string ReadSettings() const {
        std::ifstream in(Settings(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void WriteSettings(const std::string& api) const {
        std::string text = "; sources kept by hand\n[search]\nSiteTimeout=1\n[sites]\n";
        for (int n = 1; n <= 16; ++n) text += std::to_string(n) + "=\n";
        text += "[apisites]\n" + kName + "=" + api + "\n";
        std::ofstream(Settings(), std::ios::binary) << text;
    }
};

TEST_F(EveryCharacter, AnApiTitleReachesTheRowTheOutputAndTheHistoryWhole) {
    LoopbackServer server;
    const std::string answer =
        R"({"code":1,"list":[{"vod_id":7,"vod_name":")" + kTitle + R"(","type_name":"x"}]})";
    server.Route("/api.php/provide/vod/?ac=videolist&wd=" + kWordEscaped,
                 Reply::Http("200 OK", {"Content-Type: application/json; charset=utf-8"}, answer));
    WriteSettings(server.Url("/api.php/provide/vod/"));

    const auto search = RunCli({"--settings", Settings(), "search", "--json", kWord});
    ASSERT_EQ(search.exitCode, 0) << search.err;
    const auto row = nlohmann::json::parse(Lines(search.out).at(0));
    EXPECT_EQ(row["title"], kTitle);
    EXPECT_EQ(row["site"], kName);
    const auto plain = RunCli({"--settings", Settings(), "search", kWord});
    ASSERT_EQ(plain.exitCode, 0) << plain.err;
    EXPECT_EQ(Lines(plain.out).at(0).substr(0, 2 + kTitle.size() + 1 + kName.size() + 1),
              "1\t" + kTitle + "\t" + kName + "\t");

    // The player records the row's title and source as the row holds them.
    const Text title = web::Utf8ToText(row["title"].get<std::string>());
    const Text source = web::Utf8ToText(row["site"].get<std::string>());
    {
        auto opened = history::OpenForWriting(file);
        history::RecordStore store(std::move(opened.db), file);
        ASSERT_TRUE(store.RecordEpisode(
            historytest::Episode(title, source, "HD", "http://127.0.0.1/1.m3u8")));
        const auto entries = store.Watches();
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].title, title);
        EXPECT_EQ(entries[0].source, source);
    }
    const auto history = RunCli({"--settings", Settings(), "history", "--json"});
    ASSERT_EQ(history.exitCode, 0) << history.err;
    const auto entry = nlohmann::json::parse(Lines(history.out).at(0));
    EXPECT_EQ(entry["title"], kTitle);
    EXPECT_EQ(entry["source"], kName);
}

TEST_F(EveryCharacter, ASourceNameWithAnEmojiIsWrittenAndReadBackWhole) {
    WriteSettings("http://127.0.0.1:9/api.php/provide/vod/");
    const auto off = RunCli({"--settings", Settings(), "sources", "off", kName});
    ASSERT_EQ(off.exitCode, 0) << off.err;
    const std::string written = ReadSettings();
    EXPECT_NE(written.find(kName + "=http://127.0.0.1:9/api.php/provide/vod/"), std::string::npos)
        << written;
    EXPECT_EQ(written.find('?'), std::string::npos) << written;
    EXPECT_EQ(written.rfind("; sources kept by hand\n", 0), 0u) << written;
    const auto on = RunCli({"--settings", Settings(), "sources", "on", kName});
    ASSERT_EQ(on.exitCode, 0) << on.err;
    const auto list = RunCli({"--settings", Settings(), "sources"});
    ASSERT_EQ(list.exitCode, 0) << list.err;
    EXPECT_NE(list.out.find(kName), std::string::npos) << list.out;
    EXPECT_EQ(ReadSettings().find('?'), std::string::npos);
}

}  // namespace
