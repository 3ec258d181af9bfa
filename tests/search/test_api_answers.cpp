// Collection-API answers: a search answer read into rows, a detail answer read into a
// cover and play lists sorted as detail pages are.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "details_fixture.h"
#include "extract/gbk_literal.h"
#include "search/api_answer.h"
#include "search/api_details.h"
#include "search/api_listing.h"
#include "search/play_lines.h"
#include "web/encoding.h"

using namespace search;
using detailtest::Expected;
using detailtest::ExpectEpisodes;

namespace {

// Nothing is fetched from this address. The reader copies the name into each row and builds the
// detail address from the URL, so kDetail is this URL plus "?ac=videolist&ids=", with the item's
// id put after it.
const ApiSource kSource{"测试源"_gbk, "http://127.0.0.1:9/api.php/provide/vod/"};
const Text kDetail = "http://127.0.0.1:9/api.php/provide/vod/?ac=videolist&ids=";

// The answers are UTF-8 on the wire; the literals here are GBK.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

// Flattens a row into title, site, address, category and update time, in that order, so one
// comparison covers the whole row and a failure prints all of it. Expected lists must keep the
// same order.
std::vector<std::string> Cells(const ResultRow& row) {
    return {row.title, row.site, row.address, row.category, row.updated};
}

// The shape the widespread PHP video CMS sends, as found on such sites.
const std::string kVideoList =
    U(R"({"code":1,"msg":"数据列表","page":1,"pagecount":3,"limit":"20","total":41,
 "list":[
  {"vod_id":417,"vod_name":"星河长歌","type_id":13,"type_name":"国产剧","vod_en":"xingheyangge",
   "vod_time":"2026-12-01 10:20:30","vod_remarks":"更新至24集","vod_play_from":"m3u8$$$qq"},
  {"vod_id":"38","vod_name":"星河彼岸","type_id":"6","type_name":"科幻片","vod_en":"xinghebian",
   "vod_time":"2026-11-28 21:05:11","vod_remarks":"HD","vod_play_from":"mp4"}
 ]})"_gbk);

// The first item has its id as the number 417 and the second as the string "38"; both end up as
// plain digits in the detail address. The site cell comes from the source, not from the answer.
TEST(ApiListing, EachItemGivesARowInListOrder) {
    const auto listing = ReadApiListing(kSource, kVideoList);
    EXPECT_TRUE(listing.readable);
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(Cells(listing.rows[0]),
              (std::vector<std::string>{"星河长歌"_gbk, "测试源"_gbk, kDetail + "417", "国产剧"_gbk,
                                        "2026-12-01 10:20:30"}));
    EXPECT_EQ(Cells(listing.rows[1]),
              (std::vector<std::string>{"星河彼岸"_gbk, "测试源"_gbk, kDetail + "38", "科幻片"_gbk,
                                        "2026-11-28 21:05:11"}));
}

// An id and a name are required, so an item lacking either gives no row. Type and time are
// optional and become empty cells when absent or null.
TEST(ApiListing, FieldsAsStringsOrNumbersAndItemsThatAreSkipped) {
    struct Case {
        const char* what;
        std::string item;
        std::vector<std::string> row;  // empty: the item gives no row
    };
    // Numbers are taken over as their digits: a name of 2046 becomes the title "2046", and a time
    // of 1764555600 is not turned into a date. The id 12345678901 does not fit in 32 bits, so it
    // would come out wrong if it were read into an int.
    const std::vector<Case> cases = {
        {"id as number",
         R"({"vod_id":7,"vod_name":"a"})",
         {"a", "测试源"_gbk, kDetail + "7", "", ""}},
        {"id as string",
         R"({"vod_id":"7","vod_name":"a"})",
         {"a", "测试源"_gbk, kDetail + "7", "", ""}},
        {"name, type and time as numbers",
         R"({"vod_id":8,"vod_name":2046,"type_name":1,"vod_time":1764555600})",
         {"2046", "测试源"_gbk, kDetail + "8", "1", "1764555600"}},
        {"big id",
         R"({"vod_id":12345678901,"vod_name":"b"})",
         {"b", "测试源"_gbk, kDetail + "12345678901", "", ""}},
        {"null type and time",
         R"({"vod_id":9,"vod_name":"c","type_name":null,"vod_time":null})",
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
        const auto listing = ReadApiListing(
            kSource, "{\"list\":[" + c.item + ",{\"vod_id\":1,\"vod_name\":\"z\"}]}");
        EXPECT_TRUE(listing.readable) << c.what;
        // The trailing "z" item always gives a row, so a skipped item leaves one row and a used
        // one leaves two. This is an ASSERT because the lines below index into the rows.
        ASSERT_EQ(listing.rows.size(), c.row.empty() ? 1u : 2u) << c.what;
        // When the tested item is skipped, the first row is "z", which is checked below, so there
        // is nothing to compare here.
        if (!c.row.empty()) {
            EXPECT_EQ(Cells(listing.rows[0]), c.row) << c.what;
        }
        EXPECT_EQ(listing.rows.back().title, "z") << c.what;
    }
}

TEST(ApiListing, NamesKeepQuotesAmpersandsAndEveryCharacter) {
    // "夜\"雨\" & 灯 &amp; 🎬 😀" with the first picture written as a JSON escape pair.
    const std::string answer = R"({"list":[{"vod_id":1,"vod_name":")" + U("夜"_gbk) + R"(\")" +
                               U("雨"_gbk) + R"(\" & )" + U("灯"_gbk) + R"( &amp; \ud83c\udfac )" +
                               "\xF0\x9F\x98\x80" + R"("}]})";
    // The two pictures reach the reader by different routes. The first is the escape pair d83c
    // dfac, which joins as 10000 + (3c << 10) + 3ac = 1f3ac in hex; the second is four raw UTF-8
    // bytes. Each must come out as one character, and the escaped quotes must lose their
    // backslashes.
    const auto listing = ReadApiListing(kSource, answer);
    ASSERT_EQ(listing.rows.size(), 1u);
    EXPECT_EQ(listing.rows[0].title, "夜\"雨\" & 灯 &amp; 🎬 😀"_gbk)
        << "characters beyond the BMP kept, entities left as they stand";
}

// A readable answer without rows means that the search found nothing, while an unreadable one
// carries a reason to show. The two must stay apart, or a broken source would look like one
// without hits.
TEST(ApiListing, AnswersThatAreNotTheExpectedJsonGiveNoRowsAndSayWhatTheyAreInstead) {
    struct Case {
        const char* what;
        std::string answer;
        bool readable;
        Text why;  // for a person, in the source window
    };
    // The empty list is the one readable case, with an empty reason. A list whose items all lack
    // an id or a name counts as unreadable, although its JSON is well formed. In the last case D0
    // opens a two-byte UTF-8 sequence but C7 cannot continue it, so the text is rejected instead
    // of being shown garbled.
    const std::vector<Case> cases = {
        {"empty list",
         R"({"code":1,"msg":"","page":1,"pagecount":0,"limit":"20","total":0,"list":[]})", true,
         ""},
        {"every item unusable", R"({"list":[{"vod_name":"a"},{"vod_id":2}]})", false,
         "list 里没有带 vod_id 和 vod_name 的条目"_gbk},
        {"an HTML error page", "<html><body>502 Bad Gateway</body></html>", false,
         "返回的是网页，不是 JSON 或 XML"_gbk},
        {"an HTML page after blanks", "\r\n  <!DOCTYPE html><p>login</p>", false,
         "返回的是网页，不是 JSON 或 XML"_gbk},
        {"JSON cut short", R"({"list":[{"vod_id":1,"vod_name":"a")", false, "返回的不是 JSON"_gbk},
        {"empty answer", "", false, "返回的内容是空的"_gbk},
        {"no list", R"({"code":0,"msg":"no data"})", false, "返回的 JSON 里没有 list 列表"_gbk},
        {"list not an array", R"({"list":{"vod_id":1,"vod_name":"a"}})", false,
         "返回的 JSON 里没有 list 列表"_gbk},
        {"an array, not an object", R"([{"vod_id":1,"vod_name":"a"}])", false,
         "返回的 JSON 不是对象"_gbk},
        {"XML of another shape", "<?xml version=\"1.0\"?><feed><entry/></feed>", false,
         "返回的 XML 不是完整的 rss 列表"_gbk},
        {"bytes that are not UTF-8",
         "{\"list\":[{\"vod_id\":1,\"vod_name\":\"\xD0\xC7\xBA\xD3\"}]}", false,
         "返回的不是 JSON"_gbk},
    };
    for (const auto& c : cases) {
        const auto listing = ReadApiListing(kSource, c.answer);
        EXPECT_EQ(listing.readable, c.readable) << c.what;
        // This holds for the readable case too: no answer in the table may leave a partial row
        // behind, not even the one cut short after a complete name.
        EXPECT_TRUE(listing.rows.empty()) << c.what;
        EXPECT_EQ(listing.unreadableWhy, c.why) << c.what;
    }
}

// A source refuses when its code reads as a number other than 1. A code that is missing or of
// another kind is no refusal, and the message is kept for refusals alone: "list" sent with code 1
// is dropped. The page count is at least 1, whatever the answer says.
TEST(ApiListing, RefusalsKeepTheirMessageAndPageCountsAreRead) {
    struct Case {
        const char* what;
        std::string answer;
        bool refused;
        Text message;
        int pageCount;
        // Independent of refused: a refusal that still sends an empty list is readable, one
        // without a list is not.
        bool readable;
    };
    // Code and page count are accepted as numbers, digit strings or whole floats, so "7" gives 7
    // and 2.0 gives 2. Zero, -3, "x" and -1e300 all fall back to one page. A code of 1.1e41 fits
    // no integer type and is treated like a missing one, so it must not be converted before its
    // range is checked.
    const std::vector<Case> cases = {
        {"refusal with an empty list",
         R"({"code":1002,"msg":"Current API forbids keyword search","list":[]})", true,
         "Current API forbids keyword search", 1, true},
        {"refusal without a list, msg a number", R"({"code":0,"msg":404})", true, "404", 1, false},
        {"refusal, code as digits, msg escaped", R"({"code":"403","msg":"\u7981\u6b62 "})", true,
         "禁止"_gbk, 1, false},
        {"code 1 is no refusal", R"({"code":1,"msg":"list","pagecount":"7","list":[]})", false, "",
         7, true},
        {"code as string 1", R"({"code":"1","pagecount":2,"list":[]})", false, "", 2, true},
        {"no code at all", R"({"pagecount":0,"list":[]})", false, "", 1, true},
        {"code of another kind", R"({"code":true,"pagecount":"x","list":[]})", false, "", 1, true},
        {"negative page count", R"({"code":1,"pagecount":-3,"list":[]})", false, "", 1, true},
        {"code and page count as floats", R"({"code":1.0,"pagecount":2.0,"list":[]})", false, "", 2,
         true},
        {"numbers past any whole number", R"({"code":1.1e41,"pagecount":-1e300,"list":[]})", false,
         "", 1, true},
    };
    for (const auto& c : cases) {
        // These answers are plain ASCII, so U leaves their bytes as they are. The escaped message
        // turns into characters when the JSON is parsed, then loses its trailing blank and is
        // compared as GBK.
        const auto listing = ReadApiListing(kSource, U(c.answer));
        EXPECT_EQ(listing.refused, c.refused) << c.what;
        EXPECT_EQ(listing.message, c.message) << c.what;
        EXPECT_EQ(listing.pageCount, c.pageCount) << c.what;
        EXPECT_EQ(listing.readable, c.readable) << c.what;
    }
}

TEST(ApiListing, ShapesRealAnswersHave) {
    // Escaped slashes and \u escapes, numbers as strings, blanks around names, an id with
    // "/", "+" and "=", no type_name or vod_time.
    const std::string answer =
        R"({"code":1,"msg":"\u6570\u636e\u5217\u8868","page":"1","pagecount":"1","limit":"20","total":"2","list":[)"
        R"({"vod_id":"a/b+c=","vod_name":"  \u661f\u6cb3\u3000 ","vod_pic":"http:\/\/img.x\/1.jpg"},)"
        R"({"vod_id":12,"vod_name":"\t)" +
        U("夏日"_gbk) + R"( ","type_name":" )" + U("剧"_gbk) + R"( ","vod_time":" "}]})";
    // The first name has two blanks before it and an ideographic space plus a blank after it; the
    // second starts with an escaped tab. All of them must go, in the type and time fields as well.
    const auto listing = ReadApiListing(kSource, answer);
    EXPECT_TRUE(listing.readable);
    EXPECT_FALSE(listing.refused);
    ASSERT_EQ(listing.rows.size(), 2u);
    // The id is percent-encoded for the query: "/" becomes %2F, "+" becomes %2B and "=" becomes
    // %3D. Left bare, the "+" could be read as a blank by the server and ask for another title.
    EXPECT_EQ(Cells(listing.rows[0]), (std::vector<std::string>{"星河"_gbk, "测试源"_gbk,
                                                                kDetail + "a%2Fb%2Bc%3D", "", ""}));
    // The time field holds a single blank, which trims to an empty cell just as a missing field
    // does.
    EXPECT_EQ(Cells(listing.rows[1]),
              (std::vector<std::string>{"夏日"_gbk, "测试源"_gbk, kDetail + "12", "剧"_gbk, ""}));
}

// Builds a detail answer with one title around the given line names and play addresses. Both are
// pasted into JSON strings unescaped, so callers must pass no quotes or backslashes. The
// description contains a meta tag naming big5: it is mere content, and the Chinese labels must
// still be decoded as UTF-8.
std::string DetailAnswer(const Text& from, const Text& url) {
    return U(
        R"({"code":1,"msg":"数据列表","page":1,"pagecount":1,"limit":"20","total":1,"list":[{"vod_id":417,)"_gbk
        R"("vod_name":"星河长歌","vod_pic":"http://img.example/upload/vod/417.jpg","vod_actor":"甲,乙",)"_gbk
        R"("vod_content":"<p>一部<meta charset=\"big5\">剧</p>","vod_play_from":")"_gbk +
        from + R"(","vod_play_server":"no$$$no","vod_play_note":"$$$","vod_play_url":")" + url +
        R"("}]})");
}

using Lines = std::vector<std::pair<Text, std::vector<Text>>>;

// Turns the result into names with item texts, so it can be compared with literals. Items are
// written back through LineItemText, so a mistake in splitting or in joining shows up here.
Lines LinesOf(const DetailResult& result) {
    Lines lines;
    for (const auto& line : result.lines) {
        std::vector<Text> items;
        for (const LineItem& item : line.items) items.push_back(LineItemText(item));
        lines.emplace_back(line.name, items);
    }
    return lines;
}

// Three separators nest: "$$$" parts the lines, "#" the episodes of a line, and "$" the label from
// the address. The names are split by "$$$" as well and pair with the lines by position, so the
// third name, "qq", gets the third group of addresses.
TEST(ApiDetail, CoverAndEveryPlayLineWholeUnderItsName) {
    const auto result = ReadApiDetail(DetailAnswer(
        "m3u8$$$mp4$$$qq",
        "第01集$http://v.example/hls/1/index.m3u8#第02集$http://v.example/hls/2/index.m3u8"_gbk
        "$$$第01集$http://v.example/1.mp4#第02集$http://v.example/2.mp4"_gbk
        "$$$第01集$https://v.qq.com/x/cover/a1.html#第02集$https://v.qq.com/x/cover/a2.html"_gbk));
    EXPECT_TRUE(result.knownSite);
    EXPECT_FALSE(result.problem.has_value());
    EXPECT_EQ(result.coverAddress, Text("http://img.example/upload/vod/417.jpg"));
    // The text offered for copying is the cover address, not the play addresses.
    EXPECT_EQ(result.copyText, Text("http://img.example/upload/vod/417.jpg"));
    EXPECT_EQ(
        LinesOf(result),
        (Lines{{"m3u8",
                {"第01集$http://v.example/hls/1/index.m3u8"_gbk,
                 "第02集$http://v.example/hls/2/index.m3u8"_gbk}},
               {"mp4", {"第01集$http://v.example/1.mp4"_gbk, "第02集$http://v.example/2.mp4"_gbk}},
               {"qq",
                {"第01集$https://v.qq.com/x/cover/a1.html"_gbk,
                 "第02集$https://v.qq.com/x/cover/a2.html"_gbk}}}));
    ExpectEpisodes(result.episodes, {}, "an API row fills none of the twelve play sources");
}

// The position in the answer decides which name a line gets. A line whose name is missing or blank
// is called 线路 plus its position counted from 1, and a name without a line is left out. Items are
// kept whatever their address looks like, as the site's own player may understand it.
TEST(ApiDetail, LinesPairWithNamesInOrderAndNothingIsDroppedForLackingAMarker) {
    struct Case {
        const char* what;
        Text from;
        Text url;
        Lines lines;
    };
    // Empty lines are dropped only after pairing. "x$1$$$$$$z$3" splits into "x$1", an empty line
    // and "z$3", so "z$3" belongs to "c"; dropping the gap first would put it under "b". Empty
    // items between two "#" vanish in the same way, and a line left without items vanishes with
    // them.
    const std::vector<Case> cases = {
        {"lines of the same episodes stay apart",
         "m3u8$$$wlm3u8",
         "第01集$http://a/1.m3u8$$$第01集$http://b/1.m3u8"_gbk,
         {{"m3u8", {"第01集$http://a/1.m3u8"_gbk}}, {"wlm3u8", {"第01集$http://b/1.m3u8"_gbk}}}},
        {"more lines than names",
         "ckm3u8",
         "a$http://x/1.m3u8$$$b$http://x/2.mp4$$$c$https://www.iqiyi.com/v_1.html",
         {{"ckm3u8", {"a$http://x/1.m3u8"}},
          {"线路2"_gbk, {"b$http://x/2.mp4"}},
          {"线路3"_gbk, {"c$https://www.iqiyi.com/v_1.html"}}}},
        {"more names than lines",
         "m3u8$$$mp4$$$youku",
         "a$http://x/1.m3u8#b$http://x/2.m3u8",
         {{"m3u8", {"a$http://x/1.m3u8", "b$http://x/2.m3u8"}}}},
        {"no names at all", "", "a$http://x/1.mp4", {{"线路1"_gbk, {"a$http://x/1.mp4"}}}},
        {"an empty name between others, names trimmed",
         " kuyun $$$ $$$自有线路 "_gbk,
         "a$1$$$b$2$$$c$3",
         {{"kuyun", {"a$1"}}, {"线路2"_gbk, {"b$2"}}, {"自有线路"_gbk, {"c$3"}}}},
        {"an item without $ is kept as it stands",
         "mp4",
         "http://x/1.mp4#第2集$http://x/2.mp4"_gbk,
         {{"mp4", {"http://x/1.mp4", "第2集$http://x/2.mp4"_gbk}}}},
        {"an item in no platform's or file's shape",
         "yun",
         "a$http://x/share/k1#b$http://x/1.flv#c$http://x/v?id=Q5k",
         {{"yun", {"a$http://x/share/k1", "b$http://x/1.flv", "c$http://x/v?id=Q5k"}}}},
        {"share and .m3u8 in one address is one item",
         "m",
         "a$https://share.x/share/1/index.m3u8",
         {{"m", {"a$https://share.x/share/1/index.m3u8"}}}},
        {"trailing # and $$$, empty items",
         "a$$$b$$$c",
         "#x$http://x/1.mp4##$$$y$http://x/2.mp4#$$$",
         {{"a", {"x$http://x/1.mp4"}}, {"b", {"y$http://x/2.mp4"}}}},
        {"an empty line between two",
         "a$$$b$$$c",
         "x$1$$$$$$z$3",
         {{"a", {"x$1"}}, {"c", {"z$3"}}}},
        {"letter case kept", "MP4", "a$http://x/1.MP4", {{"MP4", {"a$http://x/1.MP4"}}}},
    };
    for (const auto& c : cases) {
        const auto result = ReadApiDetail(DetailAnswer(c.from, c.url));
        EXPECT_EQ(LinesOf(result), c.lines) << c.what;
        // Checked for each shape, since some addresses look like those of known platforms or files
        // and could be sorted into the fixed episode lists by mistake.
        ExpectEpisodes(result.episodes, {}, c.what);
    }
}

// A large answer of 27 * 49 = 1323 episodes, to show that neither the number of lines nor their
// length is capped and that no line runs into the next.
TEST(ApiDetail, TwentySevenLinesOfFortyNineEpisodesStayWhole) {
    Text from, url;
    for (int line = 1; line <= 27; ++line) {
        // Separators go between entries only. A leading "$$$" would add an empty first line and
        // shift the pairing of names and lines by one.
        if (line > 1) from += "$$$", url += "$$$";
        from += "line" + std::to_string(line);
        for (int episode = 1; episode <= 49; ++episode)
            url += (episode > 1 ? "#" : "") +
                   ("第"_gbk + std::to_string(episode) + "集"_gbk + "$http://h" +
                    std::to_string(line) + "/" + std::to_string(episode) + ".m3u8");
    }
    const auto result = ReadApiDetail(DetailAnswer(from, url));
    ASSERT_EQ(result.lines.size(), 27u);
    // Line i + 1 has its own host, so its last item must be episode 49 on "h" plus that number. A
    // lost episode or a swapped line changes that text.
    for (std::size_t i = 0; i < 27; ++i) {
        EXPECT_EQ(result.lines[i].name, "line" + std::to_string(i + 1));
        ASSERT_EQ(result.lines[i].items.size(), 49u);
        EXPECT_EQ(LineItemText(result.lines[i].items.back()),
                  "第49集$http://h"_gbk + std::to_string(i + 1) + "/49.m3u8");
    }
}

// A refusal takes precedence over a missing list: the answer with code "0" and no list is Refused
// with message "404", not Unreadable. An empty list with code 1 is no problem at all, merely a
// title without content.
TEST(ApiDetail, AnswersThatAreNotTheExpectedJsonOrThatRefuseAreProblems) {
    struct Case {
        std::string answer;
        std::optional<DetailProblem::Kind> problem;
        Text message;
    };
    const std::vector<Case> cases = {
        {"", DetailProblem::Kind::Unreadable, ""},
        {"<!DOCTYPE html><html><body>404</body></html>", DetailProblem::Kind::Unreadable, ""},
        {R"({"list":[{"vod_id":1,"vod_pic":"http://x/1.jpg")", DetailProblem::Kind::Unreadable, ""},
        {R"({"list":"none"})", DetailProblem::Kind::Unreadable, ""},
        {"null", DetailProblem::Kind::Unreadable, ""},
        {R"({"code":1002,"msg":"Current API forbids detail","list":[]})",
         DetailProblem::Kind::Refused, "Current API forbids detail"},
        {R"({"code":"0","msg":404})", DetailProblem::Kind::Refused, "404"},
        {R"({"code":1,"list":[]})", std::nullopt, ""},
    };
    for (const auto& c : cases) {
        const auto result = ReadApiDetail(c.answer);
        // Stays true when reading fails: the source is known to be an API, and what went wrong is
        // told by problem alone.
        EXPECT_TRUE(result.knownSite) << c.answer;
        EXPECT_EQ(result.coverAddress, Text()) << c.answer;
        EXPECT_EQ(result.copyText, Text()) << c.answer;
        EXPECT_TRUE(result.lines.empty()) << c.answer;
        // An ASSERT, because the optional is dereferenced below whenever a problem is expected.
        ASSERT_EQ(result.problem.has_value(), c.problem.has_value()) << c.answer;
        if (c.problem) {
            EXPECT_EQ(result.problem->kind, *c.problem) << c.answer;
            EXPECT_EQ(result.problem->message, c.message) << c.answer;
        }
    }
    const auto noPlayUrl = ReadApiDetail(R"({"list":[{"vod_id":1,"vod_pic":"http://x/1.jpg"}]})");
    EXPECT_EQ(noPlayUrl.coverAddress, Text("http://x/1.jpg"))
        << "a title without play lines keeps its cover";
    EXPECT_TRUE(noPlayUrl.lines.empty());
    EXPECT_FALSE(noPlayUrl.problem.has_value());
}

TEST(ApiDetail, LineItemsSplitIntoLabelAndAddressAndReadBackFromTheirText) {
    struct Case {
        Text item;
        LineItem split;
        Text text;  // the item written again
    };
    // When label and address are equal, the item is written once and without "$", which is how the
    // second case gets its original text back. An empty label before an address keeps its "$", or
    // the two forms could not be told apart.
    const std::vector<Case> cases = {
        {"第01集$http://x/1.m3u8"_gbk,
         {"第01集"_gbk, "http://x/1.m3u8"},
         "第01集$http://x/1.m3u8"_gbk},
        {"http://x/1.mp4", {"http://x/1.mp4", "http://x/1.mp4"}, "http://x/1.mp4"},
        {"HD$http://x/1.m3u8$ckm3u8", {"HD", "http://x/1.m3u8"}, "HD$http://x/1.m3u8"},
        {"$http://x/2.m3u8", {"", "http://x/2.m3u8"}, "$http://x/2.m3u8"},
        {"$", {"", ""}, "$"},
    };
    for (const auto& c : cases) {
        const LineItem split = ReadLineItem(c.item);
        EXPECT_EQ(split.label, c.split.label) << c.item;
        EXPECT_EQ(split.address, c.split.address) << c.item;
        EXPECT_EQ(LineItemText(split), c.text) << c.item;
        // Writing and reading again must be stable even where the first reading dropped something:
        // the flag of the third case is gone from the text, yet the split stays the same.
        EXPECT_EQ(ReadLineItem(LineItemText(split)), split) << c.item;
    }
}

// The text form has one item on each line and is meant to survive a round trip, including an item
// with an empty label and address.
TEST(ApiDetail, AnEpisodeListIsOneItemALineAndReadsBack) {
    const std::vector<LineItem> items = {
        {"第1集"_gbk, "http://a/1.m3u8"}, {"http://a/2.mp4", "http://a/2.mp4"}, {"", ""}};
    const Text text = EpisodeListText(items);
    // The empty item is written as "$". As a bare empty line it would be skipped on reading and
    // the list would come back one item short.
    EXPECT_EQ(text, "第1集$http://a/1.m3u8\r\nhttp://a/2.mp4\r\n$\r\n"_gbk);
    EXPECT_EQ(ReadEpisodeList(text), items);
    EXPECT_EQ(ReadEpisodeList("a$1\r\n\r\nb$2$flag"),
              (std::vector<LineItem>{{"a", "1"}, {"b", "2"}}))
        << "empty lines are skipped, the last line needs no line end";
    EXPECT_TRUE(ReadEpisodeList("").empty());
}

}  // namespace

// Blanks go from both ends, the wide ones (no-break and ideographic) too, whatever is left:
// a field of blanks alone is empty.
TEST(ApiAnswer, BlanksAreTrimmedFromBothEndsDownToNothing) {
    // The wide blanks are byte sequences in UTF-8: E3 80 80 is the ideographic space and C2 A0 the
    // no-break space. They have to be matched whole, since a byte such as 80 can also end an
    // ordinary character. Blanks inside the text stay, as "a b" shows.
    const std::map<std::string, std::string> cases = {
        {"", ""},
        {" ", ""},
        {" \t", ""},
        {"\r\n\t \f\v", ""},
        {"\xE3\x80\x80 \xC2\xA0", ""},
        {" EP01$http://a/1.m3u8\t", "EP01$http://a/1.m3u8"},
        {"\xE3\x80\x80\xE5\x90\x8D\xE3\x80\x80", "\xE5\x90\x8D"},  // 名 in UTF-8
        {"a b", "a b"},
    };
    for (const auto& [text, trimmed] : cases) EXPECT_EQ(api::TrimBlanks(text), trimmed) << text;
}
