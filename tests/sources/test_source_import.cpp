// Reading shared source lists (INI lines, the common JSON shapes) and planning an import
// against the list in use: added, skipped by address, refused with where and why.
#include <gtest/gtest.h>
#include <time.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/ini_text.h"
#include "extract/gbk_literal.h"
#include "sources/import_address.h"
#include "sources/source_import.h"
#include "sources/text_codes.h"
#include "support/shared_lists.h"
#include "web/encoding.h"

namespace {

using sources::ReadImport;

// Fixtures are files as shared (UTF-8); the program's texts are GBK.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

struct Expected {
    // Both lists are compared element by element, so the order in which ReadImport reports entries
    // and problems counts, and one too many fails the test.
    std::vector<std::pair<Text, Text>> entries;  // name, address
    std::vector<Text> problemsAt;                // where
};

// bytes: as a file holds them (UTF-8); what is read: the program's texts.
void ExpectRead(const std::string& bytes, const Expected& expected) {
    // Only an entry's name and address are compared below. Its on flag, the configurations and the
    // ignored parts need checks of their own in the tests that care about them.
    const auto read = ReadImport(bytes);
    std::vector<std::pair<Text, Text>> entries;
    for (const auto& entry : read.entries) entries.emplace_back(entry.name, entry.address);
    std::vector<Text> where;
    for (const auto& problem : read.problems) {
        where.push_back(problem.where);
        EXPECT_FALSE(problem.why.empty());
    }
    EXPECT_EQ(entries, expected.entries) << bytes;
    EXPECT_EQ(where, expected.problemsAt) << bytes;
}

TEST(ImportRead, LinesWithOrWithoutAHeading) {
    ExpectRead("a=http://a.test/api.php/provide/vod/\nb = https://b.test/x/\n",
               {{{"a", "http://a.test/api.php/provide/vod/"}, {"b", "https://b.test/x/"}}, {}});
    // The mark, the CRLF ends, the note and the blank line leave no trace. The heading matches
    // whatever its case, and the numbered line under [sites] is passed over without becoming a
    // problem.
    ExpectRead(
        "\xEF\xBB\xBF[sites]\r\n1=http://s.test\r\n[ApiSites]\r\n; "
        "note\r\n\xE7\xAB\x99=http://z.test/\r\n\r\n",
        {{{"站"_gbk, "http://z.test/"}}, {}});
    ExpectRead(
        "[apisites]\nno equals "
        "sign\n=http://x.test/\nftp=ftp://x.test/\nempty=\nok=http://ok.test/\n",
        {{{"ok", "http://ok.test/"}}, {"第2行"_gbk, "第3行"_gbk, "第4行"_gbk, "第5行"_gbk}});
    // A line marked ;off is no comment: it is still an entry, but switched off. ExpectRead does
    // not look at the flag, so it is checked here.
    const auto off = ReadImport("[apisites]\n;off spare=http://spare.test/\n");
    ASSERT_EQ(off.entries.size(), 1u);
    EXPECT_FALSE(off.entries[0].on);
}

TEST(ImportRead, JsonListsAsTheyAreShared) {
    ExpectRead(
        R"([{"name":"a","api":"http://a.test/"},{"name":"b","url":"https://b.test/"},{"key":"c","api":"http://c.test/"}])",
        {{{"a", "http://a.test/"}, {"b", "https://b.test/"}, {"c", "http://c.test/"}}, {}});
    // In an object of objects the member's own key is the fallback name: "one" keeps its key,
    // while "two" gives way to its name "Two".
    ExpectRead(
        R"({"one":{"api":"http://one.test/"},"two":{"name":"Two","url":"http://two.test/"}})",
        {{{"one", "http://one.test/"}, {"Two", "http://two.test/"}}, {}});
    // Positions count from 1 over the whole sites array. Item 1 has no web address and item 3 is a
    // bare number; both are refused, and item 2 between them is kept.
    ExpectRead(
        R"({"spider":"x","sites":[{"key":"k","name":"n","api":"csp_Xyz"},{"name":"m","api":"http://m.test/"},3]})",
        {{{"m", "http://m.test/"}}, {"第1项"_gbk, "第3项"_gbk}});
    ExpectRead(R"([{"name":"","api":"http://x.test/"},{"name":"x"}])",
               {{}, {"第1项"_gbk, "第2项"_gbk}});
    // The text breaks off after 19 characters, and the position given is that last column. Nothing
    // read before the break becomes an entry.
    ExpectRead(R"({"name": "broken", )", {{}, {"第1行第19列"_gbk}});
    ExpectRead(R"("just a string")", {{}, {"文件"_gbk}});  // no JSON list, no address
    ExpectRead("", {{}, {"文件"_gbk}});
}

TEST(ImportPlan, SkipsKnownAddressesNumbersClashingNamesAndAppliesOnlyWhenAsked) {
    sources::SourceList list;
    ASSERT_TRUE(list.Add("a", "http://a.test/api/").empty());
    // Taken from the list, not spelled out, so the clash below holds whatever the first site is
    // called.
    const auto siteName = list.All()[0].name;
    const std::string input =
        "[apisites]\n"
        "a=http://a.test/api\n"   // same address, no final /
        "a=http://other.test/\n"  // clashing name
        + web::TextToUtf8(siteName) +
        "=http://site.test/\n"  // a site's name
        "d=http://d.test/\n"
        "d2=http://d.test/\n"  // twice in the import
        "bad line\n";
    // Entries are handled in order: "a" is skipped for its address, the second "a" becomes "a2",
    // the site's name gets a 2, "d" is added, and "d2" is skipped because "d" has just taken its
    // address. So an address is checked against the list and against what the plan has added so
    // far.
    const auto plan = sources::PlanImport(list, ReadImport(input));
    ASSERT_EQ(plan.added.size(), 3u);
    EXPECT_EQ(plan.added[0].name, "a2");
    EXPECT_EQ(plan.added[1].name, siteName + "2");
    EXPECT_EQ(plan.added[2].name, "d");
    ASSERT_EQ(plan.skipped.size(), 2u);
    EXPECT_EQ(plan.skipped[0].existing, "a");
    EXPECT_EQ(plan.skipped[1].existing, "d");
    ASSERT_EQ(plan.refused.size(), 1u);
    EXPECT_EQ(plan.refused[0].where, "第7行"_gbk);

    // 16 sites and "a" make 17. The three additions bring the list to 20, at indexes 17 to 19 in
    // the plan's order.
    EXPECT_EQ(list.All().size(), 17u) << "planning changes nothing";
    sources::ApplyImport(list, plan);
    ASSERT_EQ(list.All().size(), 20u);
    EXPECT_EQ(list.All()[17].name, "a2");
    EXPECT_TRUE(list.All()[19].on);
}

}  // namespace

namespace {

// Addresses as shared lists write them, and the address the source keeps.
TEST(ImportAddress, WrittenFormsBecomeTheAddressTheSourceKeeps) {
    struct Case {
        const char* written;
        const char* kept;
    };
    // Blanks at the ends are cut, the full-width one (E3 80 80) included. From the query ac and at
    // are dropped and token is kept, so "?ac=list&token=k1" becomes "?token=k1", while at/xml in
    // the path stays. An address wrapped in another is taken out, even through two layers, and
    // percent-decoded where needed. Text that is no web address comes back unchanged.
    const Case cases[] = {
        {"  https://a.test/api.php/provide/vod/ \t", "https://a.test/api.php/provide/vod/"},
        {"\xE3\x80\x80https://a.test/api.php/provide/vod/\xE3\x80\x80",
         "https://a.test/api.php/provide/vod/"},
        {"https://a.test/api.php/provide/vod/?ac=list", "https://a.test/api.php/provide/vod/"},
        {"https://a.test/api.php/provide/vod/?ac=videolist&at=xml",
         "https://a.test/api.php/provide/vod/"},
        {"https://a.test/api.php/provide/vod/at/xml/?ac=list",
         "https://a.test/api.php/provide/vod/at/xml/"},
        {"https://a.test/api.php/provide/vod/at/json/",
         "https://a.test/api.php/provide/vod/at/json/"},
        {"https://a.test/api.php/provide/vod/?ac=list&token=k1",
         "https://a.test/api.php/provide/vod/?token=k1"},
        {"https://proxy.test/?url=https://b.test/api.php/provide/vod",
         "https://b.test/api.php/provide/vod"},
        {"https://proxy.test/?url=https%3A%2F%2Fb.test%2Fapi.php%2Fprovide%2Fvod%2F%3Fac%3Dlist",
         "https://b.test/api.php/provide/vod/"},
        {"https://proxy.test/?url=https://b.test/api.php/provide/vod/?ac=list&at=xml",
         "https://b.test/api.php/provide/vod/"},
        {"https://cors.test/https://c.test/inc/api.php", "https://c.test/inc/api.php"},
        {"https://p1.test/?u=https://p2.test/https://d.test/api.php/provide/vod/",
         "https://d.test/api.php/provide/vod/"},
        {"http://e.test:8080/api.php/provide/vod/", "http://e.test:8080/api.php/provide/vod/"},
        {"csp_Spider", "csp_Spider"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sources::NormalizeImportAddress(c.written), c.kept) << c.written;

    // Scheme and host are lowered and the final / goes, but the path keeps its case: /Api and /api
    // stay two addresses.
    EXPECT_EQ(sources::AddressKey("HTTPS://A.Test/Api/"), "https://a.test/Api");
    EXPECT_EQ(sources::HostOf("https://user@api.x.test:81/p"), "api.x.test:81");
}

// One small fixture of each format people share; what each entry becomes.
TEST(ImportRead, EveryFormatPeopleShare) {
    struct Case {
        const char* what;
        std::string bytes;
        Expected expected;
    };
    // The type decides, written as a number or as a string: 0 and 1 are taken, 3 and 4 refused.
    // "d" shows that an http address does not save an item of type 4. Comments and the commas
    // before ] and } are outside strict JSON and must still be read.
    const std::string tvbox =
        "\xEF\xBB\xBF// TVBox\r\n{\r\n  \"spider\": \"https://x.test/a.jar\", /* block\r\n comment "
        "*/\r\n"
        "  \"sites\": [\r\n"
        "    {\"key\":\"a\",\"name\":\"\xF0\x9F\x8E\xAC"
        "A\",\"type\":1,\"api\":\"https://a.test/api.php/provide/vod/\"},\r\n"
        "    "
        "{\"key\":\"b\",\"name\":\"B\",\"type\":\"0\",\"api\":\"http://b.test/api.php/provide/vod/"
        "at/xml/\"},\r\n"
        "    {\"key\":\"c\",\"name\":\"C\",\"type\":3,\"api\":\"csp_Cc\"},\r\n"
        "    {\"key\":\"d\",\"name\":\"D\",\"type\":\"4\",\"api\":\"http://d.test/spider\"},\r\n"
        "    {\"key\":\"e\",\"name\":\"E\",\"type\":3,\"api\":\"./js/e.js\"},\r\n"
        "  ],\r\n"
        "  \"parses\": [{\"name\":\"p\",\"url\":\"https://p.test/?url=\"}, "
        "{\"name\":\"q\",\"url\":\"https://q.test/\"}],\r\n"
        "  \"lives\": [{\"name\":\"l\"}], \"flags\": [\"qq\",\"youku\"],\r\n"
        "}\r\n";
    // Only api_site gives sources. The detail address and the named item in custom_category must
    // add neither an entry nor a problem.
    const std::string moontv = U(R"({"cache_time": 7200, "api_site": {
        "wolong": {"name": "卧龙", "api": "https://w.test/api.php/provide/vod", "detail": "https://w.test"},
        "nameless": {"api": "https://n.test/api.php/provide/vod/"}},
        "custom_category": [{"name": "日剧", "type": "tv", "query": "日剧"}]})"_gbk);
    // Both lists in the one object are read, each with its own field names. "H" has a url and an
    // httpApi, and httpApi wins.
    const std::string zy =
        R"({"tbl_site": [{"key": "z", "name": "Z", "api": "http://z.test/inc/api.php", "isActive": true}],
        "site": [{"sourceName": "Y", "apiUrl": "http://y.test/api.php/provide/vod/"},
                 {"name": "H", "url": "http://h.test/", "httpApi": "http://h.test/api.php/provide/vod/"}]})";
    // A source may be a table row, a name and colon in running text, or a link. The ** around a
    // name and the full stop after an address belong to neither. The table's head and the readme
    // address are passed over without a problem.
    const std::string markdown = U(
        "# 资源站\n\n| 名称 | 地址 | 状态 |\n|---|---|---|\n"_gbk
        "| 红牛 | https://r.test/api.php/provide/vod/from/hn/ | 可用 |\n"_gbk
        "| **量子** | https://l.test/api.php/provide/vod/?ac=list | 可用 |\n\n"_gbk
        "See https://github.test/readme for more; 极速：http://j.test/api.php/provide/vod/。\n"_gbk
        "Also [光速](https://g.test/api.php/provide/vod/at/xml/).\n"_gbk);
    // A bare address is named by its host and port, "bare.test:81". In a name [ ] = and # become
    // full-width, so it can stand before = in an INI line. The number 7e960 is reported where it
    // starts, column 16; the missing comma at column 22, the end of the unexpected "api".
    const std::vector<Case> cases = {
        {"TVBox with comments, CRLF, BOM and trailing commas",
         tvbox,
         {{{"\xF0\x9F\x8E\xAC"
            "A"_gbk,
            "https://a.test/api.php/provide/vod/"},
           {"B", "http://b.test/api.php/provide/vod/at/xml/"}},
          {"第3项"_gbk, "第4项"_gbk, "第5项"_gbk}}},
        {"TVBox under video",
         R"({"video":{"sites":[{"name":"V","type":1,"api":"http://v.test/api.php/provide/vod/"}]}})",
         {{{"V", "http://v.test/api.php/provide/vod/"}}, {}}},
        {"MoonTV",
         moontv,
         {{{"卧龙"_gbk, "https://w.test/api.php/provide/vod"},
           {"nameless", "https://n.test/api.php/provide/vod/"}},
          {}}},
        {"zyfun and ZY Player",
         zy,
         {{{"Z", "http://z.test/inc/api.php"},
           {"Y", "http://y.test/api.php/provide/vod/"},
           {"H", "http://h.test/api.php/provide/vod/"}},
          {}}},
        {"NAME,ADDRESS and bare addresses",
         U("甲,https://jia.test/api.php/provide/vod/\n乙，http://yi.test/api.php/provide/vod/\n"_gbk
           "https://bare.test:81/api.php/provide/vod/\n"),
         {{{"甲"_gbk, "https://jia.test/api.php/provide/vod/"},
           {"乙"_gbk, "http://yi.test/api.php/provide/vod/"},
           {"bare.test:81", "https://bare.test:81/api.php/provide/vod/"}},
          {}}},
        {"Markdown",
         markdown,
         {{{"红牛"_gbk, "https://r.test/api.php/provide/vod/from/hn/"},
           {"量子"_gbk, "https://l.test/api.php/provide/vod/"},
           {"极速"_gbk, "http://j.test/api.php/provide/vod/"},
           {"光速"_gbk, "https://g.test/api.php/provide/vod/at/xml/"}},
          {}}},
        {"Markdown that starts with a link",
         U("[极光](https://x.test/api.php/provide/vod/) 好用\n[apisites]\n"_gbk),
         {{{"极光"_gbk, "https://x.test/api.php/provide/vod/"}}, {}}},
        {"a name with the INI's marks",
         U(R"([{"name":"[官]a=b;c#","api":"http://m.test/api.php/provide/vod/"}])"_gbk),
         {{{"【官】a＝b；c＃"_gbk, "http://m.test/api.php/provide/vod/"}}, {}}},
        {"a number past what a double holds (found by the fuzz target)",
         "{\"cache_time\": 7e960, \"sites\": []}",
         {{}, {"第1行第16列"_gbk}}},
        {"broken JSON on its third line",
         "{\n  \"sites\": [\n    {\"name\": \"x\" \"api\": 1}\n]}",
         {{}, {"第3行第22列"_gbk}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectRead(c.bytes, c.expected);
    }
    // Read again because ExpectRead does not compare the ignored parts. The summary counts the
    // items in each: two parses, one live, two flags.
    const auto tv = ReadImport(tvbox);
    EXPECT_EQ(web::TextToUtf8(sources::IgnoredSummary(tv.ignored)),
              U("parses 2、lives 1、flags 2"_gbk));
    for (const auto& problem : tv.problems)
        EXPECT_NE(problem.why.find("type"), Text::npos) << "the reason names the type";
}

TEST(ImportRead, Base64AndBase58TextsOfAnyFormat) {
    const std::string json =
        R"({"api_site":{"k":{"name":"N","api":"https://n.test/api.php/provide/vod/"}}})";
    // Written out by hand from the JSON above, so the test does not trust the decoder it tests.
    const std::string base64 =
        "eyJhcGlfc2l0ZSI6eyJrIjp7Im5hbWUiOiJOIiwiYXBpIjoiaHR0cHM6Ly9uLnRlc3QvYXBp\r\n"
        "LnBocC9wcm92aWRlL3ZvZC8ifX19";
    // The CRLF in the middle of the text has to be passed over by the decoder.
    EXPECT_EQ(sources::DecodeBase64(base64), json);
    ExpectRead(base64, {{{"N", "https://n.test/api.php/provide/vod/"}}, {}});
    // Made with another Base58 encoder: a=http://a.test/api.php/provide/vod/ and the JSON above.
    ExpectRead("4G2FhTbcjCp2wfk1bCjctmYxgLWLNiRzbPT4X9Cb2298gcPmTEH",
               {{{"a", "http://a.test/api.php/provide/vod/"}}, {}});
    ExpectRead(
        "3hHMrFZuUVe9pGtCaV6P9GBWuYfWFT1iZ7oR8AsfSNjtP1ejWuRoAJyvVxABfHJEHV399r62wDRmUt5HVhTHW6igDS"
        "shpvfUkxYUVN4",
        {{{"N", "https://n.test/api.php/provide/vod/"}}, {}});
    // Each leading 1 stands for a zero byte and 2 is the digit 1. The length 3 is given because a
    // plain literal would end at its first zero byte.
    EXPECT_EQ(sources::DecodeBase58("112"), std::string("\0\0\x01", 3));
    // 5 is the digit 4 and Q the digit 23, so 4 * 58 + 23 = 255.
    EXPECT_EQ(sources::DecodeBase58("5Q"), "\xFF");
    EXPECT_EQ(sources::DecodeBase58("0OIl"), std::nullopt) << "0, O, I and l are no Base58 digits";
}

}  // namespace

namespace {

TEST(ImportRead, AnIndexOfConfigurationsNamesThemAndAddsNothing) {
    // The item without an address is not among the configurations, the blanks around the second
    // address are cut, and the comma before the last } is accepted.
    const auto read = ReadImport(U(R"({"urls": [{"name": "一号", "url": "https://c.test/1.json"},
        {"name": "two", "url": " http://c.test/2.json "}, {"name": "no address"}],})"_gbk));
    ASSERT_EQ(read.configs.size(), 2u);
    EXPECT_EQ(read.configs[0].name, "一号"_gbk);
    EXPECT_EQ(read.configs[1].address, "http://c.test/2.json");
    EXPECT_TRUE(read.entries.empty());
    sources::SourceList list;
    const auto plan = sources::PlanImport(list, read);
    EXPECT_TRUE(plan.added.empty());
    EXPECT_EQ(plan.configs.size(), 2u);
}

TEST(ImportRead, ALargeConfigurationIsImportedWithinAHundredMilliseconds) {
    const std::string text = testsupport::LargeTvboxConfiguration(1244);
    // The bounds tie the time limit to a known amount of text: a fixture that shrank would make
    // the limit easy to meet and the test worth little.
    EXPECT_GT(text.size(), 600u * 1024);
    EXPECT_LT(text.size(), 700u * 1024);
    base::IniText ini("[apisites]\nmine=http://mine.test/api.php/provide/vod/\n");
    // The program's own time: this thread's CPU time, whatever else the machine runs.
    const auto cpu = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        // Seconds and nanoseconds joined as milliseconds: 2 s and 500000000 ns give 2500.0.
        return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
    };
    // The span runs from reading the list to writing it back. Making the text and the IniText
    // comes before it and the printing after it, so neither is counted.
    const double start = cpu();
    auto list = sources::SourceList::FromIni(ini);
    const auto plan = sources::PlanImport(list, ReadImport(text));
    sources::ApplyImport(list, plan);
    list.WriteInto(ini);
    const double ms = cpu() - start;
    std::cout << "import of " << plan.added.size() << " sources (" << text.size() / 1024
              << " KB): " << ms << " ms\n";
    EXPECT_EQ(plan.added.size(), 1244u);
    EXPECT_TRUE(plan.refused.empty());
    // 16 sites, "mine" and the imported 1244 make 1261. Hosts count from 0, so host1243 at the end
    // shows that the order was kept.
    EXPECT_EQ(list.All().size(), 16u + 1 + 1244);
    EXPECT_EQ(list.All().back().address, "https://host1243.test/api.php/provide/vod/at/xml/");
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // The feature query below stands in an #if of its own: a preprocessor that does not know it
    // could not parse the call, even behind a defined() test on the same line.
    constexpr double kBoundMs = 1000;  // the sanitizers' own bookkeeping
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
    constexpr double kBoundMs = 1000;
#else
    constexpr double kBoundMs = 100;
#endif
#else
    constexpr double kBoundMs = 100;
#endif
    EXPECT_LT(ms, kBoundMs);
}

}  // namespace
