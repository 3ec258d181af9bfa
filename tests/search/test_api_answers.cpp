// Collection-API answers: a search answer read into rows, a detail answer read into a
// cover and play lists sorted as detail pages are.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "details_fixture.h"
#include "extract/gbk_literal.h"
#include "search/api_details.h"
#include "search/api_listing.h"
#include "web/encoding.h"

using namespace search;
using detailtest::Expected;
using detailtest::ExpectEpisodes;

namespace {

const ApiSource kSource{"测试源"_gbk, "http://127.0.0.1:9/api.php/provide/vod/"};
const Text kDetail = "http://127.0.0.1:9/api.php/provide/vod/?ac=detail&ids=";

// The answers are UTF-8 on the wire; the literals here are GBK.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

std::vector<std::string> Cells(const ResultRow& row) {
    return {row.title, row.site, row.address, row.category, row.updated};
}

// The shape the widespread PHP video CMS sends, as found on such sites.
const std::string kVideoList = U(R"({"code":1,"msg":"数据列表","page":1,"pagecount":3,"limit":"20","total":41,
 "list":[
  {"vod_id":417,"vod_name":"星河长歌","type_id":13,"type_name":"国产剧","vod_en":"xingheyangge",
   "vod_time":"2026-12-01 10:20:30","vod_remarks":"更新至24集","vod_play_from":"m3u8$$$qq"},
  {"vod_id":"38","vod_name":"星河彼岸","type_id":"6","type_name":"科幻片","vod_en":"xinghebian",
   "vod_time":"2026-11-28 21:05:11","vod_remarks":"HD","vod_play_from":"mp4"}
 ]})"_gbk);

TEST(ApiListing, EachItemGivesARowInListOrder) {
    const auto listing = ReadApiListing(kSource, kVideoList);
    EXPECT_TRUE(listing.readable);
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(Cells(listing.rows[0]),
              (std::vector<std::string>{"星河长歌"_gbk, "测试源"_gbk, kDetail + "417", "国产剧"_gbk, "2026-12-01 10:20:30"}));
    EXPECT_EQ(Cells(listing.rows[1]),
              (std::vector<std::string>{"星河彼岸"_gbk, "测试源"_gbk, kDetail + "38", "科幻片"_gbk, "2026-11-28 21:05:11"}));
}

TEST(ApiListing, FieldsAsStringsOrNumbersAndItemsThatAreSkipped) {
    struct Case {
        const char* what;
        std::string item;
        std::vector<std::string> row;  // empty: the item gives no row
    };
    const std::vector<Case> cases = {
        {"id as number", R"({"vod_id":7,"vod_name":"a"})", {"a", "测试源"_gbk, kDetail + "7", "", ""}},
        {"id as string", R"({"vod_id":"7","vod_name":"a"})", {"a", "测试源"_gbk, kDetail + "7", "", ""}},
        {"name, type and time as numbers", R"({"vod_id":8,"vod_name":2046,"type_name":1,"vod_time":1764555600})",
         {"2046", "测试源"_gbk, kDetail + "8", "1", "1764555600"}},
        {"big id", R"({"vod_id":12345678901,"vod_name":"b"})", {"b", "测试源"_gbk, kDetail + "12345678901", "", ""}},
        {"null type and time", R"({"vod_id":9,"vod_name":"c","type_name":null,"vod_time":null})",
         {"c", "测试源"_gbk, kDetail + "9", "", ""}},
        {"no vod_id", R"({"vod_name":"d"})", {}},
        {"no vod_name", R"({"vod_id":10})", {}},
        {"null vod_id", R"({"vod_id":null,"vod_name":"e"})", {}},
        {"empty vod_name", R"({"vod_id":11,"vod_name":""})", {}},
        {"vod_id of another kind", R"({"vod_id":[1],"vod_name":"f"})", {}},
        {"item not an object", R"("g")", {}},
    };
    for (const auto& c : cases) {
        // A good item after the tested one shows that a skipped item does not end the list.
        const auto listing = ReadApiListing(kSource, "{\"list\":[" + c.item + ",{\"vod_id\":1,\"vod_name\":\"z\"}]}");
        EXPECT_TRUE(listing.readable) << c.what;
        ASSERT_EQ(listing.rows.size(), c.row.empty() ? 1u : 2u) << c.what;
        if (!c.row.empty()) {
            EXPECT_EQ(Cells(listing.rows[0]), c.row) << c.what;
        }
        EXPECT_EQ(listing.rows.back().title, "z") << c.what;
    }
}

TEST(ApiListing, NamesKeepQuotesAmpersandsAndLoseOnlyWhatGbkCannotHold) {
    // "夜\"雨\" & 灯 &amp; 🎬 😀" with the first picture written as a JSON escape pair.
    const std::string answer =
        R"({"list":[{"vod_id":1,"vod_name":")" + U("夜"_gbk) + R"(\")" + U("雨"_gbk) + R"(\" & )" + U("灯"_gbk) +
        R"( &amp; \ud83c\udfac )" + "\xF0\x9F\x98\x80" + R"("}]})";
    const auto listing = ReadApiListing(kSource, answer);
    ASSERT_EQ(listing.rows.size(), 1u);
    EXPECT_EQ(listing.rows[0].title, "夜\"雨\" & 灯 &amp; ? ?"_gbk)
        << "one ? per character beyond the BMP, entities left as they stand";
}

TEST(ApiListing, AnswersThatAreNotTheExpectedJsonGiveNoRows) {
    struct Case {
        const char* what;
        std::string answer;
        bool readable;
    };
    const std::vector<Case> cases = {
        {"empty list", R"({"code":1,"msg":"","page":1,"pagecount":0,"limit":"20","total":0,"list":[]})", true},
        {"every item unusable", R"({"list":[{"vod_name":"a"},{"vod_id":2}]})", false},
        {"an HTML error page", "<html><body>502 Bad Gateway</body></html>", false},
        {"JSON cut short", R"({"list":[{"vod_id":1,"vod_name":"a")", false},
        {"empty answer", "", false},
        {"no list", R"({"code":0,"msg":"no data"})", false},
        {"list not an array", R"({"list":{"vod_id":1,"vod_name":"a"}})", false},
        {"an array, not an object", R"([{"vod_id":1,"vod_name":"a"}])", false},
        {"bytes that are not UTF-8", "{\"list\":[{\"vod_id\":1,\"vod_name\":\"\xD0\xC7\xBA\xD3\"}]}", false},
    };
    for (const auto& c : cases) {
        const auto listing = ReadApiListing(kSource, c.answer);
        EXPECT_EQ(listing.readable, c.readable) << c.what;
        EXPECT_TRUE(listing.rows.empty()) << c.what;
    }
}

std::string DetailAnswer(const Text& from, const Text& url) {
    return U(R"({"code":1,"msg":"数据列表","page":1,"pagecount":1,"limit":"20","total":1,"list":[{"vod_id":417,)"_gbk
             R"("vod_name":"星河长歌","vod_pic":"http://img.example/upload/vod/417.jpg","vod_actor":"甲,乙",)"_gbk
             R"("vod_content":"<p>一部<meta charset=\"big5\">剧</p>","vod_play_from":")"_gbk + from +
             R"(","vod_play_server":"no$$$no","vod_play_note":"$$$","vod_play_url":")" + url + R"("}]})");
}

TEST(ApiDetail, CoverAndSeveralPlayListsSortedByTheirItems) {
    const auto result = ReadApiDetail(
        DetailAnswer("m3u8$$$mp4$$$qq",
                     "第01集$http://v.example/hls/1/index.m3u8#第02集$http://v.example/hls/2/index.m3u8"_gbk
                     "$$$第01集$http://v.example/1.mp4#第02集$http://v.example/2.mp4"_gbk
                     "$$$第01集$https://v.qq.com/x/cover/a1.html#第02集$https://v.qq.com/x/cover/a2.html"_gbk),
        detailtest::TestMarkers());
    EXPECT_TRUE(result.knownSite);
    EXPECT_EQ(result.coverAddress, Text("http://img.example/upload/vod/417.jpg"));
    EXPECT_EQ(result.copyText, Text("http://img.example/upload/vod/417.jpg"));
    ExpectEpisodes(result.episodes,
                   {{PlaySource::M3u8, "第01集$http://v.example/hls/1/index.m3u8\r\n第02集$http://v.example/hls/2/index.m3u8\r\n"_gbk},
                    {PlaySource::Mp4, "第01集$http://v.example/1.mp4\r\n第02集$http://v.example/2.mp4\r\n"_gbk},
                    {PlaySource::Tencent, "第01集$https://v.qq.com/x/cover/a1.html\r\n第02集$https://v.qq.com/x/cover/a2.html\r\n"_gbk}},
                   "three lists");
}

TEST(ApiDetail, ItemsAreSortedWhateverTheListsAreCalled) {
    struct Case {
        const char* what;
        Text from;
        Text url;
        Expected episodes;
    };
    const std::vector<Case> cases = {
        {"more lists than names", "m3u8", "a$http://x/1.m3u8$$$b$http://x/2.mp4$$$c$https://www.iqiyi.com/v_1.html",
         {{PlaySource::M3u8, "a$http://x/1.m3u8\r\n"}, {PlaySource::Mp4, "b$http://x/2.mp4\r\n"},
          {PlaySource::Iqiyi, "c$https://www.iqiyi.com/v_1.html\r\n"}}},
        {"more names than lists", "m3u8$$$mp4$$$youku", "a$http://x/1.m3u8#b$http://x/2.m3u8",
         {{PlaySource::M3u8, "a$http://x/1.m3u8\r\nb$http://x/2.m3u8\r\n"}}},
        {"no names at all", "", "a$http://x/1.mp4", {{PlaySource::Mp4, "a$http://x/1.mp4\r\n"}}},
        {"an item without $ goes as it stands", "mp4", "http://x/1.mp4#第2集$http://x/2.mp4"_gbk,
         {{PlaySource::Mp4, "http://x/1.mp4\r\n第2集$http://x/2.mp4\r\n"_gbk}}},
        {"one item in several sources", "qq", "a$https://v.qq.com/1.m3u8",
         {{PlaySource::Tencent, "a$https://v.qq.com/1.m3u8\r\n"}, {PlaySource::M3u8, "a$https://v.qq.com/1.m3u8\r\n"}}},
        {"share is cloud play; the cloud word, =Q5 and unmarked items are dropped", "yun",
         "a$http://x/share/k1#b$http://kuyun.x/play/k2#c$http://x/v?id=Q5k#d$http://x/1.flv",
         {{PlaySource::CloudPlay, "a$http://x/share/k1\r\n"}}},
        {"empty items and lists", "a$$$b", "#a$http://x/1.mp4##$$$$$$",
         {{PlaySource::Mp4, "a$http://x/1.mp4\r\n"}}},
        {"markers are exact case", "mp4", "a$http://x/1.MP4", {}},
    };
    for (const auto& c : cases)
        ExpectEpisodes(ReadApiDetail(DetailAnswer(c.from, c.url), detailtest::TestMarkers()).episodes, c.episodes,
                       c.what);
}

TEST(ApiDetail, ABrokenAnswerGivesAnEmptyCoverAndNoEpisodes) {
    const std::vector<std::string> answers = {
        "", "<html>404</html>", R"({"list":[{"vod_id":1,"vod_pic":"http://x/1.jpg")", R"({"code":1,"list":[]})",
        R"({"list":"none"})", "null"};
    for (const auto& answer : answers) {
        const auto result = ReadApiDetail(answer, detailtest::TestMarkers());
        EXPECT_TRUE(result.knownSite) << answer;
        EXPECT_EQ(result.coverAddress, Text()) << answer;
        EXPECT_EQ(result.copyText, Text()) << answer;
        ExpectEpisodes(result.episodes, {}, answer);
    }
    const auto noPlayUrl = ReadApiDetail(R"({"list":[{"vod_id":1,"vod_pic":"http://x/1.jpg"}]})", detailtest::TestMarkers());
    EXPECT_EQ(noPlayUrl.coverAddress, Text("http://x/1.jpg")) << "a title without play lists keeps its cover";
    ExpectEpisodes(noPlayUrl.episodes, {}, "no vod_play_url");
}

}  // namespace
