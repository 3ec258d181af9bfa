// Reading shared source lists (INI lines, the common JSON shapes) and planning an import
// against the list in use: added, skipped by address, refused with where and why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "sources/source_import.h"
#include "web/encoding.h"

namespace {

using sources::ReadImport;

// What ReadImport should give for one input, both lists in the order of the input.
struct Expected {
    std::vector<std::pair<Text, Text>> entries;  // name, address
    std::vector<Text> problemsAt;                // where
};

// bytes: as a file holds them (UTF-8); what is read: the program's texts.
void ExpectRead(const std::string& bytes, const Expected& expected) {
    const auto read = ReadImport(bytes);
    std::vector<std::pair<Text, Text>> entries;
    for (const auto& entry : read.entries) entries.emplace_back(entry.name, entry.address);
    std::vector<Text> where;
    for (const auto& problem : read.problems) {
        where.push_back(problem.where);
        // Only the presence of a reason is checked, so its wording can change freely.
        EXPECT_FALSE(problem.why.empty());
    }
    EXPECT_EQ(entries, expected.entries) << bytes;
    EXPECT_EQ(where, expected.problemsAt) << bytes;
}

TEST(ImportRead, LinesWithOrWithoutAHeading) {
    // Without a heading every line counts as a source, and spaces around the equals sign are
    // dropped.
    ExpectRead("a=http://a.test/api.php/provide/vod/\nb = https://b.test/x/\n", {{{"a", "http://a.test/api.php/provide/vod/"}, {"b", "https://b.test/x/"}}, {}});
    // The byte order mark, the CRLF line ends and the heading's upper and lower case make no
    // difference. The entry under [sites] is left out without being reported as a problem.
    ExpectRead("\xEF\xBB\xBF[sites]\r\n1=http://s.test\r\n[ApiSites]\r\n; note\r\n\xE7\xAB\x99=http://z.test/\r\n\r\n",
               {{{"站"_gbk, "http://z.test/"}}, {}});
    // Lines count from 1 with the heading included, so the four bad ones are 2 to 5: no equals
    // sign, no name, an address that is not HTTP, and no address. The good line after them is
    // still read.
    ExpectRead("[apisites]\nno equals sign\n=http://x.test/\nftp=ftp://x.test/\nempty=\nok=http://ok.test/\n",
               {{{"ok", "http://ok.test/"}}, {"第2行"_gbk, "第3行"_gbk, "第4行"_gbk, "第5行"_gbk}});
    // A line switched off with ";off " is not taken for a comment: it is imported and stays off.
    const auto off = ReadImport("[apisites]\n;off spare=http://spare.test/\n");
    ASSERT_EQ(off.entries.size(), 1u);
    EXPECT_FALSE(off.entries[0].on);
}

TEST(ImportRead, JsonListsAsTheyAreShared) {
    // The address may stand under "api" or "url", and "key" serves as the name when there is no
    // "name".
    ExpectRead(R"([{"name":"a","api":"http://a.test/"},{"name":"b","url":"https://b.test/"},{"key":"c","api":"http://c.test/"}])",
               {{{"a", "http://a.test/"}, {"b", "https://b.test/"}, {"c", "http://c.test/"}}, {}});
    // In an object of sources the member's own key is the name, unless the entry brings a "name".
    ExpectRead(R"({"one":{"api":"http://one.test/"},"two":{"name":"Two","url":"http://two.test/"}})",
               {{{"one", "http://one.test/"}, {"Two", "http://two.test/"}}, {}});
    // Items count from 1 over the whole array, good ones included. The first has no web address
    // and the third is no object, so the problems are at 1 and 3.
    ExpectRead(R"({"spider":"x","sites":[{"key":"k","name":"n","api":"csp_Xyz"},{"name":"m","api":"http://m.test/"},3]})",
               {{{"m", "http://m.test/"}}, {"第1项"_gbk, "第3项"_gbk}});
    ExpectRead(R"([{"name":"","api":"http://x.test/"},{"name":"x"}])", {{}, {"第1项"_gbk, "第2项"_gbk}});
    // Text cut off in the middle cannot be parsed at all, so there is one problem for the whole
    // and no entries.
    ExpectRead(R"({"name": "broken", )", {{}, {"JSON"}});
    ExpectRead(R"("just a string")", {{}, {"第1行"_gbk}});  // no JSON list, no line with "="
    ExpectRead("", {{}, {"文件"_gbk}});
}

TEST(ImportPlan, SkipsKnownAddressesNumbersClashingNamesAndAppliesOnlyWhenAsked) {
    sources::SourceList list;
    // A new list already holds the sixteen sites, so this source lands at index 16 and makes 17.
    ASSERT_TRUE(list.Add("a", "http://a.test/api/").empty());
    const auto siteName = list.All()[0].name;
    const std::string input = "a=http://a.test/api\n"              // same address, no final /
                              "a=http://other.test/\n"             // clashing name
                              + web::TextToUtf8(siteName) + "=http://site.test/\n"  // a site's name
                              "d=http://d.test/\n"
                              "d2=http://d.test/\n"                // twice in the import
                              "bad line\n";
    const auto plan = sources::PlanImport(list, ReadImport(input));
    ASSERT_EQ(plan.added.size(), 3u);
    EXPECT_EQ(plan.added[0].name, "a2");
    EXPECT_EQ(plan.added[1].name, siteName + "2");
    EXPECT_EQ(plan.added[2].name, "d");
    ASSERT_EQ(plan.skipped.size(), 2u);
    EXPECT_EQ(plan.skipped[0].existing, "a");
    // The entry that "d2" repeats is itself only planned, so the plan compares addresses within
    // the import too.
    EXPECT_EQ(plan.skipped[1].existing, "d");
    ASSERT_EQ(plan.refused.size(), 1u);
    EXPECT_EQ(plan.refused[0].where, "第6行"_gbk);

    EXPECT_EQ(list.All().size(), 17u) << "planning changes nothing";
    sources::ApplyImport(list, plan);
    // 17 sources and the three planned ones, appended in the plan's order at index 17 to 19.
    ASSERT_EQ(list.All().size(), 20u);
    EXPECT_EQ(list.All()[17].name, "a2");
    EXPECT_TRUE(list.All()[19].on);
}

}  // namespace
