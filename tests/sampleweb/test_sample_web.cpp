// The sample web over real loopback HTTP: its result pages must be cut by the program's
// own row patterns, its configuration documents by the program's own cut, and its
// settings file must load into the program's settings.
#include <arpa/inet.h>
#include <curl/curl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/remote_config.h"
#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "extract/regex_matcher.h"
#include "extract/text.h"
#include "extract/text_between.h"
#include "sampleweb/catalogue.h"
#include "sampleweb/sample_web.h"
#include "search/site_table.h"
#include "support/sample_settings.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The status stays 0 when the transfer itself fails, so a refused or timed-out request cannot pass
// a check for 200 or 404.
struct Answer {
    long status = 0;
    std::string body;
};

// curl may call this several times for one response, so the bytes are appended. Returning a number
// other than size * count makes curl abort the transfer with a write error.
std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// One plain request; a body makes it a form POST.
Answer Request(const std::string& url, const std::string* body = nullptr) {
    Answer answer;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");       // straight to loopback
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);  // keep "//" in site 4's address
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    if (body) {
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body->c_str());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body->size()));
    }
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    }
    curl_easy_cleanup(curl);
    return answer;
}

Answer Post(const std::string& url, const std::string& body) { return Request(url, &body); }

// The program's row patterns and the sub-matches it reads from them.
const Text kPatternA =
    "<a href=\"(.*?)\" target=\"_blank\">(.*?)</a></span> <span class=\"xing_vb5\">(.*?)</span> "
    "<span class=\"xing_vb6\">(.*?)</span>";
const Text kPatternB =
    "  <td class=\"l\"><a href=\"(.*?)\" target=\"_blank\">(.*?)<font "
    "color=\"red\">(.*?)</font>\r\n"
    "  <td><a href=\"(.*?)\" target=\"_blank\">(.*?)</a></td>\r\n"
    "  <td><p><font color=\"Black\">(.*?)</font></p></td>\r\n"
    "  <td><span class=\"bts_1\"><font color=\"#000000\">(.*?)</font></span></td>\r\n"
    "  <td><font color=\"#2932E1\">(.*?)</font></td>\r\n</tr>";
const Text kPatternC =
    "<tr><td colspan=\"5\" bgcolor=\"#999999\"></td></tr>\r\n"
    "<tr class=\"row\" onmouseover=\"this.className='row1'\" "
    "onmouseout=\"this.className='row'\">\r\n"
    "<td height=\"20\" align=\"left\"><a href=\"(.*?)\" target=\"_blank\">(.*?)</a></td>\r\n"
    "<td align=\"center\">(.*?)</td>\r\n<td align=\"center\">(.*?)</td>\r\n"
    "<td align=\"center\"><font color=\"#000\">(.*?)</font></td>\r\n</tr>\r";
// This one has the same five groups as kPatternC but starts at the link cell and stops at the CR
// after the date cell, so it does not depend on the row tags around them.
const Text kPatternD =
    "<td height=\"20\" align=\"left\"><a href=\"(.*?)\" target=\"_blank\">(.*?)</a></td>\r\n"
    "<td align=\"center\">(.*?)</td>\r\n<td align=\"center\">(.*?)</td>\r\n"
    "<td align=\"center\"><font color=\"#000\">(.*?)</font></td>\r";

// What one site expects in a search and where its pattern puts the results. Groups 1 and 2 are the
// link and the title in all four patterns, so only the category and update groups are kept per
// site.
struct SiteRules {
    // Appended directly to the site root, which ends without a slash. Site 4 has two leading
    // slashes, which gives "/s4//index.php?m=vod-search".
    const char* searchPath;
    const char* bodyField;
    bool submit;  // "&submit=search" follows the word
    // Selects the encoding of the search word in SearchBody and the charset that the site's pages
    // are expected to declare.
    bool gbk;
    const Text* pattern;
    int categoryGroup;
    int updateGroup;
};

// The position is the site number minus one, so entries must stay in site order. Sites 7 and 15
// are the two GBK sites with a different path and field name.
const SiteRules kSites[16] = {
    {"/index.php?m=vod-search", "wd", true, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternB, 5, 8},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternB, 5, 8},
    {"//index.php?m=vod-search", "wd", true, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", true, false, &kPatternA, 3, 4},
    {"/search.asp", "searchword", false, true, &kPatternC, 4, 5},
    {"/index.php?m=vod-search", "wd", true, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternA, 3, 4},
    {"/index.php?m=vod-search", "wd", true, false, &kPatternA, 3, 4},
    {"/search.asp", "searchword", false, true, &kPatternD, 4, 5},
    {"/index.php?m=vod-search", "wd", false, false, &kPatternA, 3, 4},
};

// Site numbers run from 1 to 16. There is no range check, so a loop or case using another number
// would read outside the table.
const SiteRules& Rules(int site) { return kSites[site - 1]; }

struct Row {
    Text link;
    Text title;
    Text category;
    Text updated;
    bool operator==(const Row&) const = default;
};

// GoogleTest finds this function by its name and argument type and uses it when a Row comparison
// fails. The texts are GBK, so they are converted to make the failure message readable in a UTF-8
// terminal.
void PrintTo(const Row& row, std::ostream* out) {
    *out << "{" << web::TextToUtf8(row.link) << ", " << web::TextToUtf8(row.title) << ", "
         << web::TextToUtf8(row.category) << ", " << row.updated << "}";
}

// The charset the page declares in a meta tag within its first 1024 bytes, found with
// the page fetch's own pattern; "" when none.
Text DeclaredCharset(const std::string& body) {
    // The optional non-word character in the pattern swallows an opening quote, so both
    // charset=gbk and charset="gbk" give "gbk". A declaration that lies beyond the first 1024
    // bytes counts as none.
    extract::RegexMatcher matcher;
    if (!matcher.Create("<meta.+?charset=[^\\w]?([-\\w]+)", body.substr(0, 1024))) return {};
    return matcher.Count() > 0 ? matcher.SubMatch(1, 1) : Text();
}

// The page as the program's fetch hands it on: decoded unless it declares GBK.
Text PageText(const std::string& body) {
    Text charset = DeclaredCharset(body);
    // Text holds GBK bytes in these tests, so a page in gbk or gb2312 already has the right form
    // and is returned unchanged. A page that declares nothing is passed through the same way.
    if (charset.empty() || charset == "gbk" || charset == "gb2312") return body;
    return web::DecodeCharset(body, charset);
}

std::vector<Row> RowsOf(int site, const std::string& body) {
    const SiteRules& rules = Rules(site);
    extract::RegexMatcher matcher;
    std::vector<Row> rows;
    if (!matcher.Create(*rules.pattern, PageText(body))) return rows;
    for (int i = 1; i <= matcher.Count(); ++i) {
        rows.push_back({matcher.SubMatch(i, 1), matcher.SubMatch(i, 2),
                        matcher.SubMatch(i, rules.categoryGroup),
                        matcher.SubMatch(i, rules.updateGroup)});
    }
    return rows;
}

// word: GBK text, encoded the way the site expects unless `gbk` says otherwise.
std::string SearchBody(int site, const Text& word, bool gbk) {
    const SiteRules& rules = Rules(site);
    std::string body = std::string(rules.bodyField) + "=" + web::UrlEncode(word, false, !gbk);
    return rules.submit ? body + "&submit=search" : body;
}
std::string SearchBody(int site, const Text& word) {
    return SearchBody(site, word, Rules(site).gbk);
}

class SampleWebTest : public ::testing::Test {
protected:
    std::string SearchAddress(int site) const {
        return web.SiteRoot(site) + Rules(site).searchPath;
    }
    Answer Search(int site, const Text& word) {
        return Post(SearchAddress(site), SearchBody(site, word));
    }

    // The member has the same name as the namespace. Inside the tests "web." means this server and
    // "web::" still means the namespace, because lookup before "::" ignores variables.
    sampleweb::SampleWeb web;
};

TEST_F(SampleWebTest, SearchAnswersRowsTheSitesPatternFinds) {
    struct Case {
        int site;
        Text word;
        std::vector<Row> rows;
    };
    const std::vector<Case> cases = {
        {1,
         "星河"_gbk,
         {{"?m=vod-detail-id-1.html", "星河长歌"_gbk, "国产剧"_gbk, "2026-12-01 10:20:30"}}},
        {2,
         "星河"_gbk,
         {{"/?m=vod-detail-id-1.html", "星河长歌"_gbk, "国产剧"_gbk, "2026-12-01 10:20:30"}}},
        {3,
         "夏日"_gbk,
         {{"/?m=vod-detail-id-7.html", "夏日回声"_gbk, "爱情片"_gbk, "2026-12-04 22:10:02"}}},
        {4,
         "龙"_gbk,
         {{"?m=vod-detail-id-3.html", "龙城夜雨"_gbk, "动作片"_gbk, "2026-12-02 08:15:00"}}},
        {7,
         "星河"_gbk,
         {{"/?m=vod-detail-id-1.html", "星河长歌"_gbk, "国产剧"_gbk, "2026-12-01 10:20:30"}}},
        {8,
         "江湖"_gbk,
         {{"/?m=vod-detail-id-6.html", "&nbsp;江湖笑&nbsp;"_gbk, "喜剧片"_gbk,
           "2026-11-25 09:31:18"}}},
        {12,
         "长"_gbk,
         {{"/?m=vod-detail-id-1.html", "星河长歌"_gbk, "国产剧"_gbk, "2026-12-01 10:20:30"},
          {"/?m=vod-detail-id-22.html", "笑傲长街"_gbk, "喜剧片"_gbk, "2026-12-12 12:34:56"}}},
        {15,
         "夏日"_gbk,
         {{"/?m=vod-detail-id-8.html", "夏日海风"_gbk, "韩国剧"_gbk, "2026-12-05 07:55:39"}}},
        {16,
         "春天"_gbk,
         {{"/?m=vod-detail-id-25.html", "第一百个春天"_gbk, "爱情片"_gbk, "2026-12-14 09:09:09"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("site " + std::to_string(c.site));
        Answer answer = Search(c.site, c.word);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(RowsOf(c.site, answer.body), c.rows);
    }
}

TEST_F(SampleWebTest, OneWordIsAnsweredBySeveralSites) {
    struct Case {
        Text word;
        std::vector<int> sites;
    };
    const std::vector<Case> cases = {
        {"江湖路远"_gbk, {1, 2, 7, 15}},
        {"星河"_gbk, {1, 2, 3, 5, 6, 7, 9, 10, 12, 15, 16}},
        {"小猫"_gbk, {8, 9, 13}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(web::TextToUtf8(c.word));
        std::vector<int> answering;
        // All sixteen sites are asked, so each expected list also states which sites must stay
        // silent. The list has to be in ascending order to match.
        for (int site = 1; site <= 16; ++site) {
            if (!RowsOf(site, Search(site, c.word).body).empty()) answering.push_back(site);
        }
        EXPECT_EQ(answering, c.sites);
    }
}

// Every site finds every item it carries by its full title, in a page that declares its
// charset where the fetch looks for it.
TEST_F(SampleWebTest, EverySiteFindsEachOfItsItems) {
    for (int site = 1; site <= 16; ++site) {
        int found = 0;
        for (const sampleweb::CatalogueItem& item : sampleweb::Catalogue()) {
            if (!sampleweb::CarriedBy(item, site)) continue;
            SCOPED_TRACE("site " + std::to_string(site) + " item " + std::to_string(item.id));
            Text title = web::Utf8ToText(item.title);
            Answer answer = Search(site, title);
            EXPECT_EQ(DeclaredCharset(answer.body), Rules(site).gbk ? "gb2312" : "utf-8");
            std::vector<Row> rows = RowsOf(site, answer.body);
            ASSERT_EQ(rows.size(), 1u);
            EXPECT_EQ(extract::ReplaceMany(rows[0].title, {{"&nbsp;", ""}}), title);
            EXPECT_EQ(rows[0].link.substr(rows[0].link.find("?")),
                      "?m=vod-detail-id-" + std::to_string(item.id) + ".html");
            EXPECT_EQ(rows[0].category,
                      web::Utf8ToText(std::string(sampleweb::CategoryName(item.typeId))));
            ++found;
        }
        EXPECT_GE(found, 3) << "site " << site << " carries too little to search";
    }
}

TEST_F(SampleWebTest, SearchesThatFindNothingGiveAPageWithoutRows) {
    struct Case {
        const char* what;
        int site;
        std::string body;
    };
    // Each body goes wrong in one way: a word no title has, no word at all, the other encoding in
    // either direction, or the "wd" field on a site that reads "searchword".
    const std::vector<Case> cases = {
        {"unknown word", 1, SearchBody(1, "没有这部片"_gbk)},
        {"empty word", 2, SearchBody(2, "")},
        {"UTF-8 word on a GBK site", 7, SearchBody(7, "星河"_gbk, false)},
        {"GBK word on a UTF-8 site", 1, SearchBody(1, "星河"_gbk, true)},
        {"wrong field", 15, "wd=" + web::UrlEncode("星河"_gbk)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Answer answer = Post(SearchAddress(c.site), c.body);
        EXPECT_EQ(answer.status, 200);
        // An empty body would also give no rows. Asking for a declared charset makes sure that a
        // real page came back.
        EXPECT_FALSE(DeclaredCharset(answer.body).empty());
        EXPECT_TRUE(RowsOf(c.site, answer.body).empty());
    }
}

TEST_F(SampleWebTest, OnlyTheSitesOwnSearchAddressAnswers) {
    struct Case {
        std::string path;
        long status;
    };
    // The site 4 pair differs only in the double slash, which reaches the server because Request
    // tells curl to leave the path as it is.
    const std::vector<Case> cases = {
        {"/s4//index.php?m=vod-search", 200},
        {"/s4/index.php?m=vod-search", 404},
        {"/s7/search.asp", 200},
        {"/s7/index.php?m=vod-search", 404},
        {"/s1/search.asp", 404},
        {"/s1/index.php?m=vod-detail", 404},
        {"/s17/index.php?m=vod-search", 404},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // "%61" is the letter a, which is the same byte in GBK and UTF-8. Only the address matters
        // here: site 7 answers 200 although it expects another field name.
        EXPECT_EQ(Post(web.Root() + c.path, "wd=%61").status, c.status);
    }
}

TEST_F(SampleWebTest, CategoryPagesListTheirRows) {
    struct Case {
        int site;
        int typeId;
        Text category;
        std::vector<Text> titles;
    };
    const std::vector<Case> cases = {
        {2, 16, "纪录片"_gbk, {"雾中灯塔"_gbk, "山海之间"_gbk}},
        {4, 16, "纪录片"_gbk, {"雾中灯塔"_gbk, "山海之间"_gbk, "深海寻光"_gbk}},
        {6, 22, "微电影"_gbk, {"午夜便利店"_gbk, "一分钟告白"_gbk}},
        {6, 21, "综艺"_gbk, {"周末大玩家"_gbk, "欢乐厨房"_gbk}},
        {8, 21, "综艺"_gbk, {"&nbsp;周末大玩家&nbsp;"_gbk, "欢乐厨房"_gbk}},
        {8, 20, "动漫"_gbk, {"&nbsp;小猫侦探&nbsp;"_gbk, "云端少年"_gbk}},
    };
    for (const Case& c : cases) {
        std::string address =
            web.SiteRoot(c.site) + "/?m=vod-type-id-" + std::to_string(c.typeId) + ".html";
        SCOPED_TRACE(address);
        Answer answer = Request(address);
        EXPECT_EQ(answer.status, 200);
        std::vector<Text> titles;
        for (const Row& row : RowsOf(c.site, answer.body)) {
            titles.push_back(row.title);
            EXPECT_EQ(row.category, c.category);
        }
        EXPECT_EQ(titles, c.titles);
    }
}

// SOF0/SOF2 frame size of a JPEG; {0, 0} when there is none.
std::pair<int, int> JpegSize(const std::string& bytes) {
    // Starts after the two-byte start marker and walks from segment to segment. The bound keeps
    // every byte up to i + 8, the last one read for a frame header, inside the string.
    for (std::size_t i = 2; i + 9 < bytes.size();) {
        if (static_cast<unsigned char>(bytes[i]) != 0xFF) return {0, 0};
        unsigned char marker = static_cast<unsigned char>(bytes[i + 1]);
        // Plain char may be signed, so bytes from 0x80 up have to be made unsigned before they
        // enter the arithmetic.
        auto at = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
        if (marker == 0xC0 || marker == 0xC2) {
            // After the marker come two length bytes and one precision byte, then the height and
            // the width, high byte first. The pair is returned as width, height: the width bytes
            // 03 A8 give 3 * 256 + 168 = 936.
            return {at(i + 7) * 256 + at(i + 8), at(i + 5) * 256 + at(i + 6)};
        }
        // The stored length counts its own two bytes but not the marker, hence the extra 2. A
        // segment at offset 2 with length 16 leads to the next one at 20.
        i += 2 + at(i + 2) * 256 + at(i + 3);
    }
    return {0, 0};
}

TEST_F(SampleWebTest, ConfigDocumentsDriveTheProgramsRunModes) {
    struct Case {
        std::string name;
        base::RunMode mode;
        Text bbh;
    };
    const std::vector<Case> cases = {
        {"normal", base::RunMode::Normal, "v1.6"},
        {"end", base::RunMode::End, "v1.6"},
        {"update", base::RunMode::ForcedUpdate, "v1.7"},
        {"notice", base::RunMode::ServiceNotice, "v1.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer answer = Request(web.Root() + "/config/" + c.name + ".html");
        ASSERT_EQ(answer.status, 200);
        EXPECT_EQ(DeclaredCharset(answer.body), "gb2312");
        // The cut works on the page as the fetch would hand it on. The documents declare gb2312,
        // so PageText leaves their bytes unchanged.
        base::RemoteConfig config = base::CutRemoteConfig(PageText(answer.body));
        EXPECT_EQ(base::DecideRunMode(config), c.mode);
        EXPECT_EQ(config.bbh, c.bbh);
        EXPECT_EQ(Request(config.xzdz).status, 200);
        if (c.mode == base::RunMode::ForcedUpdate) {
            // The notice has to keep its line breaks through the cut: four lines mean three CRLF
            // pairs in the text.
            EXPECT_EQ(extract::Split(config.tz1, "\r\n").size(), 4u) << web::TextToUtf8(config.tz1);
        }
        if (c.mode == base::RunMode::ServiceNotice) {
            EXPECT_EQ(extract::Split(config.tz2, "\r\n").size(), 3u) << web::TextToUtf8(config.tz2);
        }
        for (const Text& picture : {config.AdvertPictureAddress(), config.RankingsBannerAddress(),
                                    config.SlidesBannerAddress(), config.PlayerAdvertAddress()}) {
            SCOPED_TRACE(picture);
            // JpegSize gives {0, 0} for an empty or non-JPEG body, so this one check covers both a
            // failed request and a wrong file.
            EXPECT_NE(JpegSize(Request(picture).body), std::make_pair(0, 0));
        }
        for (const Text& prefix : config.jx) {
            // rfind with position 0 can only match at the very start, so this is a "begins with"
            // test that does not search the rest of the text.
            EXPECT_EQ(prefix.rfind(web.Root(), 0), 0u) << prefix;
            // A play address is appended to the prefix as it is, without escaping, and the parse
            // page has to accept it in that form.
            EXPECT_EQ(Request(prefix + "https://v.qq.com/x/cover/a1.html").status, 200);
        }
    }
    EXPECT_EQ(Request(web.Root() + "/config/other.html").status, 404);
}

TEST_F(SampleWebTest, PicturesAreSmallJpegsOfTheirPlaceSize) {
    struct Case {
        std::string path;
        int width;
        int height;
    };
    const std::vector<Case> cases = {
        {"/img/advert.jpg", 216, 240},
        {"/img/rankings-banner.jpg", 936, 60},
        {"/img/slides-banner.jpg", 936, 60},
        {"/img/player-advert.jpg", 800, 450},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Answer answer = Request(web.Root() + c.path);
        ASSERT_EQ(answer.status, 200);
        // Needed before the substr calls below: with an empty body, size() - 2 would wrap around
        // and substr would throw.
        ASSERT_GT(answer.body.size(), 4u);
        // A JPEG starts with FF D8 and ends with FF D9, so a body that was cut short fails the
        // check on the next line.
        EXPECT_EQ(answer.body.substr(0, 2), "\xFF\xD8");
        EXPECT_EQ(answer.body.substr(answer.body.size() - 2), "\xFF\xD9");
        EXPECT_LT(answer.body.size(), 30u * 1024);
        EXPECT_EQ(JpegSize(answer.body), std::make_pair(c.width, c.height));
    }
    EXPECT_EQ(Request(web.Root() + "/img/advert").status, 404);
}

TEST_F(SampleWebTest, WrittenSettingsLoadIntoTheProgramsSettings) {
    const testsupport::ScratchFolder folder("sampleweb");
    const auto ini = folder / "lizhou.ini";
    web.WriteSettings(ini, "notice");
    base::Settings settings = base::Settings::Load(ini);

    EXPECT_EQ(settings.configAddress, web.Root() + "/config/notice.html");
    EXPECT_EQ(Request(settings.probeAddress).status, 200);
    for (int site = 1; site <= 16; ++site) {
        EXPECT_EQ(settings.SiteRoot(site), web.Root() + "/s" + std::to_string(site));
    }
    const base::PlatformMarkers& m = settings.markers;
    for (const Text& marker :
         {m.tencent, m.letv, m.pptv, m.iqiyi, m.sohu, m.youku, m.mangoTv, m.wasu, m.cloudPlay}) {
        EXPECT_FALSE(marker.empty());
        EXPECT_EQ(marker.find("127.0.0.1"), Text::npos)
            << "a marker must not match every local link";
    }
    EXPECT_EQ(m.tencent, "qq.com");
    EXPECT_THROW(web.WriteSettings(ini, "other"), std::invalid_argument);
}

// The program's own fetch and site rules against the sample web: every site answers the
// search for a word with the items it carries, and each row's detail address lies below
// that site's root.
TEST_F(SampleWebTest, TheProgramsFetchAndSiteRulesCutEverySite) {
    const base::SiteRoots roots = testsupport::SampleSettings(web).siteRoots;

    const Text word = "星河"_gbk;
    for (const search::ResourceSite& site : search::Sites()) {
        SCOPED_TRACE("site " + std::to_string(site.number));
        web::PageRequest request;
        request.url = search::SearchAddress(site, roots);
        request.method = web::Method::Post;
        request.body = search::SearchBody(site, word);
        std::vector<search::ResultRow> rows =
            search::RowsOfPage(site, roots, web::FetchPage(request));

        std::vector<Text> expected;
        for (const sampleweb::CatalogueItem& item : sampleweb::Catalogue()) {
            Text title = web::Utf8ToText(item.title);
            if (sampleweb::CarriedBy(item, site.number) && extract::Contains(title, word)) {
                expected.push_back(title);
            }
        }
        std::vector<Text> titles;
        for (const search::ResultRow& row : rows) {
            titles.push_back(row.title);
            EXPECT_EQ(row.address.rfind(web.SiteRoot(site.number) + "/?m=vod-detail-id-", 0), 0u)
                << row.address;
        }
        EXPECT_EQ(titles, expected);
    }
}

TEST_F(SampleWebTest, TheProgramsCategoryPagesAllHaveRows) {
    const base::SiteRoots roots = testsupport::SampleSettings(web).siteRoots;

    for (const search::CategoryPage& page : search::CategoryPages()) {
        Text address = search::CategoryPageAddress(page, roots);
        SCOPED_TRACE(address);
        const search::ResourceSite& site = search::Sites()[page.site - 1];
        std::vector<search::ResultRow> rows =
            search::RowsOfPage(site, roots, web::FetchPage(address));
        EXPECT_GE(rows.size(), 2u);
        for (const search::ResultRow& row : rows) {
            EXPECT_FALSE(extract::Contains(row.title, "&nbsp;")) << row.title;
            EXPECT_FALSE(row.category.empty());
        }
    }
}

TEST(SampleWebDelay, ADelayedSiteAnswersLateAndDoesNotHoldShutdown) {
    // Held by pointer so that the test can destroy the server at a chosen moment and time it.
    auto server = std::make_unique<sampleweb::SampleWeb>();
    server->SetSiteDelay(3, milliseconds(600));
    std::string slow = server->SiteRoot(3) + "/index.php?m=vod-search";
    std::string fast = server->SiteRoot(2) + "/index.php?m=vod-search";

    auto start = Clock::now();
    EXPECT_EQ(Post(fast, "wd=%61").status, 200);
    // The limit is below the 600 ms set for site 3, so a delay that also hit site 2 would fail
    // here.
    EXPECT_LT(Clock::now() - start, milliseconds(500));
    start = Clock::now();
    EXPECT_EQ(Post(slow, "wd=%61").status, 200);
    EXPECT_GE(Clock::now() - start, milliseconds(600));

    server->SetSiteDelay(3, std::chrono::seconds(60));
    std::thread waiting([&] { Post(slow, "wd=%61"); });
    // Gives the request time to reach the server, so that the shutdown below meets a request that
    // is really waiting.
    std::this_thread::sleep_for(milliseconds(200));
    start = Clock::now();
    server.reset();
    // The delay is 60 s and the client gives up after 20 s, so finishing within 3 s means that the
    // destructor itself ended the wait.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    // The thread uses the local string by reference and must be joined before the test returns;
    // destroying a joinable std::thread ends the process.
    waiting.join();
}

TEST(SampleWebDelay, ASlowSiteDoesNotStarveTheOthers) {
    auto server = std::make_unique<sampleweb::SampleWeb>();
    server->SetSiteDelay(3, std::chrono::seconds(60));
    std::string slow = server->SiteRoot(3) + "/index.php?m=vod-search";
    // Requests a stopped search left behind keep waiting on the slow site.
    std::vector<std::thread> waiting;
    // Twelve requests are parked at once so that a server with a small fixed number of workers
    // would have none left for site 2.
    for (int i = 0; i < 12; ++i) waiting.emplace_back([&] { Post(slow, "wd=%61"); });
    std::this_thread::sleep_for(milliseconds(300));

    auto start = Clock::now();
    EXPECT_EQ(Post(server->SiteRoot(2) + "/index.php?m=vod-search", "wd=%61").status, 200);
    EXPECT_LT(Clock::now() - start, milliseconds(500));
    // Destroying the server first releases the parked clients; joining first would wait until each
    // of them reached its 20 s timeout.
    server.reset();
    for (std::thread& thread : waiting) thread.join();
}

// A client that asked to keep its connection open (as a browser or Qt's network access
// does) must not hold the server's shutdown.
TEST(SampleWebShutdown, AnOpenClientConnectionDoesNotHoldShutdown) {
    auto server = std::make_unique<sampleweb::SampleWeb>();
    int client = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(client, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(server->Port()));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    const std::string request =
        "GET /probe HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
    ASSERT_EQ(::send(client, request.data(), request.size(), 0),
              static_cast<ssize_t>(request.size()));
    char answer[16] = {};
    ASSERT_GT(::recv(client, answer, sizeof answer - 1, 0), 0);
    EXPECT_EQ(std::string(answer).rfind("HTTP/1.1 200", 0), 0u);

    auto start = Clock::now();
    server.reset();
    EXPECT_LT(Clock::now() - start, milliseconds(1000));
    ::close(client);
}

}  // namespace
