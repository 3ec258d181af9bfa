// The XML flavour of the collection API: a search answer read into rows and a page count,
// a detail answer into a cover and whole play lines, through the same readers the JSON
// answers go through (the answer tells which it is), with the traps such answers hold:
// CDATA, entities, declared encodings, flags and bars after addresses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/api_answer.h"
#include "search/api_details.h"
#include "search/api_listing.h"
#include "web/encoding.h"

using namespace search;

namespace {

// The address ends in a script, so the query follows it directly, without a slash between.
const ApiSource kSource{"旧站"_gbk, "http://127.0.0.1:9/inc/api.php"};
// What a row's address starts with; the video's id completes it, so a row can later be opened
// without the source at hand.
const Text kDetail = "http://127.0.0.1:9/inc/api.php?ac=videolist&ids=";

std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

// The shape MacCMS's "/at/xml/" sends, as found on such sites (UTF-8).
const std::string kVideoList = U(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="5.1"><list page="1" pagecount="4" pagesize="20" recordcount="61">
<video><last>2026-12-01 10:20:30</last><id>417</id><tid>13</tid><name><![CDATA[星河长歌]]></name>
<type>国产剧</type><dt>m3u8</dt><note><![CDATA[更新至24集]]></note></video>
<video><last>2026-11-28 21:05:11</last><id>38</id><tid>6</tid><name><![CDATA[ 星河 &彼岸 ]]></name>
<type>科幻片</type><dt>mp4</dt><note><![CDATA[HD]]></note></video>
</list><class><ty id="6">科幻片</ty><ty id="13">国产剧</ty></class></rss>)"_gbk);

// Flattens a row into its text columns in a fixed order, so that one comparison covers them and a
// failure prints them together.
std::vector<std::string> Cells(const ResultRow& row) {
    return {row.title, row.site, row.address, row.category, row.updated};
}

// A detail answer around one <dl> (or anything else inside <video>).
std::string Detail(const std::string& insideVideo) {
    // The cover stands outside the inserted part, so a case can leave out the dl or break it and
    // still check that the cover is read.
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><rss version=\"5.1\"><list page=\"1\" "
           "pagecount=\"1\">"
           "<video><id>7</id><name>x</name><pic>http://p/7.jpg</pic>" +
           insideVideo + "</video></list></rss>";
}

// A comparable copy of a result line, with each item joined back into one text. The defaulted ==
// is what lets whole vectors of lines be compared.
struct Line {
    Text name;
    std::vector<Text> items;
    bool operator==(const Line&) const = default;
};
std::vector<Line> LinesOf(const DetailResult& result) {
    std::vector<Line> lines;
    for (const auto& line : result.lines) {
        std::vector<Text> items;
        // Name and address are joined by $ again, so the expected values below can be written in
        // the form the answer itself uses.
        for (const LineItem& item : line.items) items.push_back(LineItemText(item));
        lines.push_back({line.name, items});
    }
    return lines;
}
// googletest finds this by the namespace of Line, so it has to stay beside the type. It turns the
// GBK texts into UTF-8 to make failure messages readable.
void PrintTo(const Line& line, std::ostream* out) {
    *out << U(line.name) << ":";
    for (const auto& item : line.items) *out << " [" << U(item) << "]";
}

TEST(ApiFormat, TheAnswerItselfTells) {
    using api::AnswerFormat;
    // The first character after a byte-order mark and blanks decides: "<" means XML, and the other
    // cases, the empty answer among them, go to JSON. An HTML page therefore counts as XML here
    // and is turned down later by the XML reader. The UTF-16 case gives its length, 10 bytes for
    // the mark and four characters, because the text holds zero bytes that would end a plain
    // literal early.
    const std::vector<std::pair<std::string, AnswerFormat>> cases = {
        {R"({"code":1,"list":[]})", AnswerFormat::Json},
        {" \r\n\t[1]", AnswerFormat::Json},
        {"", AnswerFormat::Json},
        {"<?xml version=\"1.0\"?><rss/>", AnswerFormat::Xml},
        {"\r\n  <rss><list/></rss>", AnswerFormat::Xml},
        {"\xEF\xBB\xBF<?xml version=\"1.0\"?>", AnswerFormat::Xml},
        {std::string("\xFF\xFE<\0r\0s\0s\0", 10), AnswerFormat::Xml},
        {"<html><body>404</body></html>", AnswerFormat::Xml},
        {"\xEF\xBB\xBF{\"list\":[]}", AnswerFormat::Json},
    };
    for (const auto& [answer, format] : cases) EXPECT_EQ(api::FormatOf(answer), format) << answer;
}

TEST(ApiXmlListing, EachVideoGivesARowInListOrderWithThePageCount) {
    const auto listing = ReadApiListing(kSource, kVideoList);
    EXPECT_TRUE(listing.readable);
    EXPECT_FALSE(listing.refused);
    // Taken from the list's pagecount attribute; recordcount, 61 here, plays no part.
    EXPECT_EQ(listing.pageCount, 4);
    ASSERT_EQ(listing.rows.size(), 2u);
    EXPECT_EQ(Cells(listing.rows[0]),
              (std::vector<std::string>{"星河长歌"_gbk, "旧站"_gbk, kDetail + "417", "国产剧"_gbk,
                                        "2026-12-01 10:20:30"}));
    // Blanks at the ends of a name go, the one inside stays. Within CDATA a bare & is plain text
    // and starts no entity. The category comes from the video's own type, not from the class table
    // after the list.
    EXPECT_EQ(Cells(listing.rows[1]),
              (std::vector<std::string>{"星河 &彼岸"_gbk, "旧站"_gbk, kDetail + "38", "科幻片"_gbk,
                                        "2026-11-28 21:05:11"}));
}

TEST(ApiXmlListing, ReadableEmptyAndUnreadableAnswers) {
    struct Case {
        const char* what;
        std::string answer;
        bool readable;
        std::size_t rows;
        int pageCount;
    };
    // Two things are told apart: an empty list is a readable answer without hits, while a list
    // whose videos are all unusable is unreadable. One usable video among others is enough. The
    // page count falls back to 1 when it is absent, 0 or no number, and also when the answer is
    // unreadable: the cut off one says 3 and still gives 1. Blanks around the number do no harm,
    // so " 2 " gives 2.
    const std::vector<Case> cases = {
        {"no hits", R"(<rss><list page="1" pagecount="0" recordcount="0"></list></rss>)", true, 0,
         1},
        {"a list written empty", "<rss><list/></rss>", true, 0, 1},
        {"id as an attribute is no id",
         R"(<rss><list><video id="3"><name>a</name></video></list></rss>)", false, 0, 1},
        {"items without a name are skipped",
         "<rss><list pagecount=\" 2 "
         "\"><video><id>1</id></video><video><id>2</id><name>b</name></video></list></rss>",
         true, 1, 2},
        {"a page count that is no number",
         R"(<rss><list pagecount="many"><video><id>1</id><name>a</name></video></list></rss>)",
         true, 1, 1},
        {"an HTML page with status 200",
         "<html><head><title>ok</title></head><body><list/></body></html>", false, 0, 1},
        {"an answer cut off",
         "<rss><list pagecount=\"3\"><video><id>1</id><name>a</name></video><vid", false, 0, 1},
        {"rss without a list", "<rss version=\"5.1\"><class/></rss>", false, 0, 1},
        {"a list outside rss", "<list><video><id>1</id><name>a</name></video></list>", false, 0, 1},
        {"not closed", "<rss><list><video><id>1</id><name>a</name></video></list>", false, 0, 1},
    };
    for (const auto& c : cases) {
        const auto listing = ReadApiListing(kSource, c.answer);
        EXPECT_EQ(listing.readable, c.readable) << c.what;
        EXPECT_EQ(listing.rows.size(), c.rows) << c.what;
        EXPECT_EQ(listing.pageCount, c.pageCount) << c.what;
        // An answer that cannot be read is not reported as a refusal; the two flags stay separate.
        EXPECT_FALSE(listing.refused) << c.what;
    }
}

TEST(ApiXmlDetail, TheCoverAndEveryLineWhole) {
    // Each dd becomes one line named by its flag. Its text is split at # into items and each item
    // at $ into name and address. The qq line leads to web pages and not to media files, and is
    // kept all the same.
    const auto result = ReadApiDetail(U(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="5.1"><list page="1" pagecount="1" pagesize="20" recordcount="1">
<video><last>2026-12-01 10:20:30</last><id>417</id><tid>13</tid><name><![CDATA[星河长歌]]></name>
<type>国产剧</type><pic>http://img.test/417.jpg</pic><lang>国语</lang><area>大陆</area><year>2026</year>
<state>24</state><note><![CDATA[更新至24集]]></note><actor><![CDATA[甲,乙]]></actor>
<dl><dd flag="lzm3u8"><![CDATA[第01集$http://v.test/1/index.m3u8#第02集$http://v.test/2/index.m3u8]]></dd>
<dd flag="qq"><![CDATA[第01集$https://v.qq.com/x/1.html#第02集$https://v.qq.com/x/2.html]]></dd></dl>
<des><![CDATA[<p>简介</p>]]></des></video></list></rss>)"_gbk));
    EXPECT_TRUE(result.knownSite);
    EXPECT_FALSE(result.problem);
    EXPECT_EQ(result.coverAddress, "http://img.test/417.jpg");
    // With a cover present, the text to copy is the cover's address alone, without the play lines.
    EXPECT_EQ(result.copyText, "http://img.test/417.jpg");
    EXPECT_EQ(
        LinesOf(result),
        (std::vector<Line>{
            {"lzm3u8",
             {"第01集$http://v.test/1/index.m3u8"_gbk, "第02集$http://v.test/2/index.m3u8"_gbk}},
            {"qq",
             {"第01集$https://v.qq.com/x/1.html"_gbk, "第02集$https://v.qq.com/x/2.html"_gbk}}}));
}

TEST(ApiXmlDetail, TrapsOfSuchAnswers) {
    struct Case {
        const char* what;
        std::string dl;
        std::vector<Line> lines;
    };
    const std::vector<Case> cases = {
        {"CDATA holding markup and an entity left as it is",
         "<dl><dd flag=\"a\"><![CDATA[<b>1</b>$http://v/1.m3u8?a=1&amp;b=2]]></dd></dl>",
         {{"a", {"<b>1</b>$http://v/1.m3u8?a=1&amp;b=2"}}}},
        {"entities and character references outside CDATA",
         "<dl><dd flag=\"q&amp;a\">&#31532;1&#x96C6;$http://v/1.mp4?a=1&amp;b=&lt;2&gt;</dd></dl>",
         {{"q&a", {"第1集$http://v/1.mp4?a=1&b=<2>"_gbk}}}},
        {"text and CDATA mixed",
         "<dl><dd flag=\"a\">1$http://v/<![CDATA[1.m3u8#2$]]>http://v/2.m3u8</dd></dl>",
         {{"a", {"1$http://v/1.m3u8", "2$http://v/2.m3u8"}}}},
        {"the line's flag after each address",
         "<dl><dd "
         "flag=\"youku\">1$http://v.youku.com/1.html$youku#2$http://v.youku.com/2.html$youku</dd></"
         "dl>",
         {{"youku", {"1$http://v.youku.com/1.html", "2$http://v.youku.com/2.html"}}}},
        {"a bar after each address",
         "<dl><dd flag=\"m\">1$http://v/1.m3u8|#2$http://v/2.m3u8||</dd></dl>",
         {{"m", {"1$http://v/1.m3u8", "2$http://v/2.m3u8"}}}},
        {"flag and bar",
         "<dl><dd flag=\"m\">1$http://v/1.m3u8$m| # 2$http://v/2.m3u8 |</dd></dl>",
         {{"m", {"1$http://v/1.m3u8", "2$http://v/2.m3u8"}}}},
        {"a bar inside an address stays",
         "<dl><dd flag=\"m\">1$http://v/a|b.m3u8</dd></dl>",
         {{"m", {"1$http://v/a|b.m3u8"}}}},
        {"a Chinese address end before the bar",
         U("<dl><dd flag=\"m\">1$http://v/中|</dd></dl>"_gbk),
         {{"m", {"1$http://v/中"_gbk}}}},
        {"an item without $ as it stands",
         "<dl><dd flag=\"m\">http://v/1.m3u8|</dd></dl>",
         {{"m", {"http://v/1.m3u8|"}}}},
        {"older answers name the line by from",
         "<dl><dd from=\"qiyi\">1$http://www.iqiyi.com/1.html</dd><dd flag=\"\" "
         "from=\"qq\">2$http://v.qq.com/2.html</dd></dl>",
         {{"qiyi", {"1$http://www.iqiyi.com/1.html"}}, {"qq", {"2$http://v.qq.com/2.html"}}}},
        {"flag before from",
         "<dl><dd from=\"old\" flag=\"new\">1$http://v/1</dd></dl>",
         {{"new", {"1$http://v/1"}}}},
        {"unnamed lines by their place, empty ones skipped",
         "<dl><dd flag=\" \">1$http://v/1</dd><dd flag=\"e\"> # </dd><dd>3$http://v/3</dd></dl>",
         {{"线路1"_gbk, {"1$http://v/1"}}, {"线路3"_gbk, {"3$http://v/3"}}}},
        {"blanks and line breaks around items",
         "<dl><dd flag=\" m \">\r\n 1$http://v/1 #\r\n#\t2$http://v/2\r\n</dd></dl>",
         {{"m", {"1$http://v/1", "2$http://v/2"}}}},
        {"every dl of the video",
         "<dl><dd flag=\"a\">1$http://v/a</dd></dl><dl><dd flag=\"b\">1$http://v/b</dd></dl>",
         {{"a", {"1$http://v/a"}}, {"b", {"1$http://v/b"}}}},
        {"a dd outside a dl is no line", "<dd flag=\"a\">1$http://v/a</dd>", {}},
        {"no dl", "", {}},
    };
    for (const auto& c : cases) {
        const auto result = ReadApiDetail(Detail(c.dl));
        // Finding no play lines is not a problem in itself; the last two cases give a cover and an
        // empty list of lines.
        EXPECT_FALSE(result.problem) << c.what;
        EXPECT_EQ(result.coverAddress, "http://p/7.jpg") << c.what;
        EXPECT_EQ(LinesOf(result), c.lines) << c.what;
    }
}

// The same detail in every encoding an answer may declare or mark: an XML reader decodes it
// by its byte-order mark, else by its declaration.
TEST(ApiXmlDetail, EncodingsAsDeclared) {
    // Kept in GBK, the form the texts in this program have. The cases that need UTF-8 bytes
    // convert the finished answer with U.
    const Text body =
        "<rss><list><video><id>1</id><pic>http://p/1.jpg</pic><dl><dd flag=\"线路\">"_gbk
        "<![CDATA[第01集$http://v/1.m3u8]]></dd></dl><name>星河</name></video></list></rss>"_gbk;
    // Changes the label alone, not the bytes. Label and bytes can so be made to disagree on
    // purpose, as in the case where the mark wins.
    const auto declared = [&body](const std::string& label) {
        return "<?xml version=\"1.0\" encoding=\"" + label + "\"?>\r\n" + body;
    };
    struct Case {
        const char* what;
        std::string answer;
    };
    const std::string utf8Body = U(body);
    // The same in UTF-16LE behind its mark (the characters written as escapes).
    const std::u16string wide =
        u"<?xml version=\"1.0\" "
        u"encoding=\"UTF-16\"?><rss><list><video><id>1</id><pic>http://p/1.jpg</pic>"
        u"<dl><dd flag=\"\u7EBF\u8DEF\"><![CDATA[\u7B2C01\u96C6$http://v/1.m3u8]]></dd></dl>"
        u"<name>\u661F\u6CB3</name></video></list></rss>";
    // The mark FF FE says that the low byte of each unit comes first.
    std::string utf16le = "\xFF\xFE";
    for (const char16_t unit : wide) {
        // Written by shifts and not by copying memory, so the result does not depend on the
        // machine's own byte order. 线 is U+7EBF and gives BF 7E.
        utf16le += static_cast<char>(unit & 0xFF);
        utf16le += static_cast<char>(unit >> 8);
    }
    // Without a mark and without a named encoding the bytes are taken as UTF-8. XML allows nothing
    // before the declaration, so the line breaks in the third case have to be passed over before
    // the label can be read.
    const std::vector<Case> cases = {
        {"GB2312 declared, GBK bytes", declared("GB2312")},
        {"gbk declared", declared("gbk")},
        {"a line break before the declaration", "\r\n\r\n" + declared("GBK")},
        {"GB18030 declared", declared("GB18030")},
        {"UTF-8 declared", U(declared("UTF-8"))},
        {"no declaration", utf8Body},
        {"a declaration without encoding", "<?xml version=\"1.0\"?>" + utf8Body},
        {"the UTF-8 mark wins over a GBK declaration", "\xEF\xBB\xBF" + U(declared("GBK"))},
        {"UTF-16 with its mark", utf16le},
    };
    for (const auto& c : cases) {
        const auto result = ReadApiDetail(c.answer);
        EXPECT_FALSE(result.problem) << c.what;
        EXPECT_EQ(LinesOf(result),
                  (std::vector<Line>{{"线路"_gbk, {"第01集$http://v/1.m3u8"_gbk}}}))
            << c.what;
        // The listing reads the same bytes, so both readers must settle on the same encoding. The
        // name stands after the dl here, which also shows that the order of elements does not
        // matter.
        const auto listing = ReadApiListing(kSource, c.answer);
        ASSERT_EQ(listing.rows.size(), 1u) << c.what;
        EXPECT_EQ(listing.rows[0].title, "星河"_gbk) << c.what;
    }
}

TEST(ApiXmlDetail, LatinOneDeclaredIsReadAsLatinOne) {
    // Read as GBK, E9 would be the first half of a character and swallow the "l" after it. Decoded
    // as declared, it is é, which GBK can also hold, so the title survives the way through Text
    // and back to UTF-8 as C3 A9.
    const auto listing = ReadApiListing(kSource,
                                        "<?xml version=\"1.0\" "
                                        "encoding=\"ISO-8859-1\"?><rss><list><video><id>1</"
                                        "id><name>Am\xE9lie</name></video></list></rss>");
    ASSERT_EQ(listing.rows.size(), 1u);
    EXPECT_EQ(U(listing.rows[0].title), "Am\xC3\xA9lie");
}

TEST(ApiXmlDetail, UnreadableAndEmptyAnswers) {
    struct Case {
        const char* what;
        std::string answer;
        bool unreadable;
    };
    // The cut off answer has a complete pic before the break, yet no cover may come of it: an
    // answer is taken whole or not at all. An empty list is well formed and gives no problem, just
    // nothing to show.
    const std::vector<Case> cases = {
        {"an HTML error page", "<html><body><h1>Not Found</h1></body></html>", true},
        {"cut off",
         "<rss><list><video><id>1</id><pic>http://p/1.jpg</pic><dl><dd flag=\"a\">1$http://v/1",
         true},
        {"no list", "<rss/>", true},
        {"an unknown id: an empty list",
         "<rss><list page=\"1\" pagecount=\"0\" recordcount=\"0\"></list></rss>", false},
    };
    for (const auto& c : cases) {
        const auto result = ReadApiDetail(c.answer);
        EXPECT_TRUE(result.knownSite) << c.what;
        EXPECT_EQ(result.coverAddress, "") << c.what;
        EXPECT_TRUE(result.lines.empty()) << c.what;
        EXPECT_EQ(result.problem.has_value(), c.unreadable) << c.what;
        // Reading an empty optional is undefined, and the last case has no problem to look at.
        if (result.problem) {
            EXPECT_EQ(result.problem->kind, DetailProblem::Kind::Unreadable) << c.what;
        }
    }
}

}  // namespace
