// The sample web's detail pages read by the program's own detail rules, its parse pages
// reached the way the player reaches them, and its media, all over real loopback HTTP.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/remote_config.h"
#include "base/settings.h"
#include "base/url_read.h"
#include "extract/gbk_literal.h"
#include "extract/text.h"
#include "player/parse_interfaces.h"
#include "player/platform_rules.h"
#include "sampleweb/catalogue.h"
#include "sampleweb/detail_pages.h"
#include "sampleweb/play_lists.h"
#include "sampleweb/play_pages.h"
#include "sampleweb/sample_web.h"
#include "sampleweb/site_forms.h"
#include "search/detail_page.h"
#include "search/detail_settings.h"
#include "search/play_source.h"
#include "search/site_table.h"
#include "support/sample_settings.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace {

using sampleweb::PlayKind;
using search::PlaySource;

struct Answer {
    long status = 0;
    std::string contentType;
    std::string body;
};

std::size_t Collect(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

Answer Get(const std::string& url, const char* range = nullptr) {
    Answer answer;
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer.body);
    if (range) curl_easy_setopt(curl, CURLOPT_RANGE, range);
    if (curl_easy_perform(curl) == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
        char* type = nullptr;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
        if (type) answer.contentType = type;
    }
    curl_easy_cleanup(curl);
    return answer;
}

bool StartsWith(const std::string& bytes, const std::string& head) {
    return bytes.rfind(head, 0) == 0;
}

const std::string kJpeg("\xFF\xD8\xFF", 3);

// Where the program sorts each kind of episode; the cloud links of 花园影视 carry none of
// its group's markers and are dropped.
std::optional<PlaySource> ExpectedSource(PlayKind kind, const Text& site) {
    static const std::map<PlayKind, PlaySource> kSources = {
        {PlayKind::Tencent, PlaySource::Tencent},     {PlayKind::Youku, PlaySource::Youku},
        {PlayKind::Iqiyi, PlaySource::Iqiyi},         {PlayKind::Sohu, PlaySource::Sohu},
        {PlayKind::MangoTv, PlaySource::MangoTv},     {PlayKind::LeTv, PlaySource::LeTv},
        {PlayKind::Wasu, PlaySource::Wasu},           {PlayKind::Pptv, PlaySource::Pptv},
        {PlayKind::CloudPlay, PlaySource::CloudPlay}, {PlayKind::Mp4, PlaySource::Mp4},
        {PlayKind::M3u8, PlaySource::M3u8},           {PlayKind::Other, PlaySource::Other},
    };
    if (kind == PlayKind::CloudPlay && site == "花园影视"_gbk) return std::nullopt;
    return kSources.at(kind);
}

class SampleDetailsTest : public ::testing::Test {
protected:
    void SetUp() override { settings = testsupport::SampleSettings(web); }

    Text DetailAddress(int site, int item) const {
        return settings.SiteRoot(site) + "/?m=vod-detail-id-" + std::to_string(item) + ".html";
    }

    sampleweb::SampleWeb web;
    base::Settings settings;
};

// Every page of every site, cut by the program: the cover the page's group rule gives is
// the sample's JPEG, and the episodes land in the play sources of their kinds, line by
// line in page order.
TEST_F(SampleDetailsTest, TheProgramsDetailRulesReadEveryPage) {
    const search::DetailSettings detailSettings = search::DetailSettingsFrom(settings);
    std::set<std::array<bool, search::kPlaySourceCount>> buttonSets;
    for (const search::ResourceSite& site : search::Sites()) {
        const sampleweb::SiteForm& form = *sampleweb::FormOfSite(site.number);
        for (const sampleweb::CatalogueItem& item : sampleweb::Catalogue()) {
            if (!sampleweb::CarriedBy(item, site.number)) continue;
            SCOPED_TRACE("site " + std::to_string(site.number) + ", item " +
                         std::to_string(item.id));
            const Text page = web::FetchPage(DetailAddress(site.number, item.id));
            ASSERT_FALSE(page.empty());
            const search::DetailResult result =
                search::ReadDetailPage(site.name, page, detailSettings);
            ASSERT_TRUE(result.knownSite);

            const Text cover = sampleweb::CoverAddress(form, item, web.Root());
            ASSERT_TRUE(result.coverAddress.has_value());
            EXPECT_EQ(*result.coverAddress, cover);
            EXPECT_TRUE(StartsWith(base::ReadUrlBytes(cover, 10), kJpeg));

            search::EpisodeTexts expected;
            for (const sampleweb::PlayList& list :
                 sampleweb::PlayListsOf(item, site.number, web.Root())) {
                std::optional<PlaySource> source = ExpectedSource(list.kind, site.name);
                if (!source) continue;
                for (const sampleweb::Episode& episode : list.episodes) {
                    search::EpisodesOf(expected, *source) +=
                        web::Utf8ToText(episode.label) + "$" + episode.address + "\r\n";
                }
            }
            for (std::size_t i = 0; i < search::kPlaySourceCount; ++i) {
                EXPECT_EQ(result.episodes[i], expected[i])
                    << web::TextToUtf8(search::PlaySources()[i].name);
            }
            buttonSets.insert(search::EnabledButtons(result.episodes));
        }
    }
    EXPECT_GE(buttonSets.size(), 5u) << "items should offer different sources";
}

// The cover rules' special cases: 速度牛's upload cover sits below its root and the cover
// click copies the bare path; the proxied covers copy the plain address.
TEST_F(SampleDetailsTest, CoverAddressesAndCopiesOfTheProxiedAndUploadedCovers) {
    const search::DetailSettings detailSettings = search::DetailSettingsFrom(settings);
    struct Case {
        int site;
        int item;
        Text cover;
        Text copy;
    };
    const std::string root = web.Root();
    const std::vector<Case> cases = {
        {5, sampleweb::kUploadCoverItem, settings.SiteRoot(5) + "/upload/vod/2026-11/lz9.jpg",
         "/upload/vod/2026-11/lz9.jpg"},
        {5, 2, root + "/covers/2.jpg", root + "/covers/2.jpg"},   // "/img.php?pic=" removed
        {1, 1, root + "/covers/1.jpg", root + "/covers/1.jpg"},   // 花园影视, G1 rule
        {9, 6, root + "/covers/6.jpg", root + "/covers/6.jpg"},   // "/LdgImg.php?url=" removed
        {2, 4, root + "/covers/4.jpg", root + "/covers/4.jpg"},   // img rule
        {15, 2, root + "/covers/2.jpg", root + "/covers/2.jpg"},  // row-img rule, GBK page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("site " + std::to_string(c.site) + ", item " + std::to_string(c.item));
        const search::ResourceSite& site = search::Sites()[c.site - 1];
        const Text page = web::FetchPage(DetailAddress(c.site, c.item));
        const search::DetailResult result = search::ReadDetailPage(site.name, page, detailSettings);
        EXPECT_EQ(result.coverAddress.value_or("none"), c.cover);
        EXPECT_EQ(result.copyText.value_or("none"), c.copy);
        EXPECT_TRUE(StartsWith(base::ReadUrlBytes(c.cover, 10), kJpeg));
    }
    EXPECT_TRUE(base::ReadUrlBytes(root + "/covers/999.jpg", 10).empty());
}

// GBK sites serve GBK bytes with their meta tag; the others UTF-8. Pages the site does not
// carry are not found.
TEST_F(SampleDetailsTest, PagesComeInTheSitesCharset) {
    struct Case {
        int site;
        int item;
        const char* meta;
        std::string title;  // bytes as served
    };
    const std::vector<Case> cases = {
        {7, 1, "charset=gb2312", "星河长歌"_gbk},  // literals here are GBK
        {15, 2, "charset=gb2312", "星河彼岸"_gbk},
        {3, 1, "charset=utf-8", web::TextToUtf8("星河长歌"_gbk)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("site " + std::to_string(c.site));
        const Answer answer = Get(DetailAddress(c.site, c.item));
        EXPECT_EQ(answer.status, 200);
        EXPECT_NE(answer.body.find(c.meta), std::string::npos);
        EXPECT_NE(answer.body.find("<h2>" + c.title + "</h2>"), std::string::npos);
    }
    EXPECT_EQ(Get(DetailAddress(7, 2)).status, 404);  // item 2 is not on site 7
    EXPECT_EQ(Get(DetailAddress(1, 999)).status, 404);
}

// What the player makes of the sorted episodes: its rows give back each label and
// address (cloud labels without "HD"), and the play address it forms is answered by a
// sample page that names the interface and the address it got.
TEST_F(SampleDetailsTest, ThePlayerReachesAPlayPageForEveryKindOfEpisode) {
    const Text config = web::FetchPage(settings.configAddress);
    ASSERT_FALSE(config.empty());
    struct Case {
        int site;
        int item;
        PlaySource source;
        int interfaceNumber;  // parse platforms: the interface chosen
        Text firstLabel;
        const char* pageCaption;
        const char* mediaType;  // direct addresses: what they serve
    };
    const std::vector<Case> cases = {
        {2, 4, PlaySource::Tencent, 1, "正片"_gbk, "解析接口1"_gbk, nullptr},
        {3, 1, PlaySource::Youku, 3, "第01集"_gbk, "解析接口3"_gbk, nullptr},
        {7, 5, PlaySource::Pptv, 5, "正片"_gbk, "解析接口5"_gbk, nullptr},
        {6, 2, PlaySource::MangoTv, 2, "正片"_gbk, "解析接口2"_gbk, nullptr},
        {7, 21, PlaySource::Wasu, 4, "第01集"_gbk, "解析接口4"_gbk, nullptr},
        {1, 1, PlaySource::Other, 0, "第01集"_gbk, "其他解析"_gbk, nullptr},
        {5, 2, PlaySource::CloudPlay, 0, "中字"_gbk, "云播分享"_gbk, nullptr},
        {15, 2, PlaySource::CloudPlay, 0, "中字"_gbk, "云播分享"_gbk, nullptr},
        {9, 22, PlaySource::Mp4, 0, "正片"_gbk, nullptr, "video/mp4"},
        {11, 13, PlaySource::M3u8, 0, "正片"_gbk, nullptr, "application/vnd.apple.mpegurl"},
    };
    const search::DetailSettings detailSettings = search::DetailSettingsFrom(settings);
    for (const Case& c : cases) {
        const search::ResourceSite& site = search::Sites()[c.site - 1];
        const Text& platform = search::InfoOf(c.source).name;
        SCOPED_TRACE("site " + std::to_string(c.site) + ", " + web::TextToUtf8(platform));
        const search::DetailResult result = search::ReadDetailPage(
            site.name, web::FetchPage(DetailAddress(c.site, c.item)), detailSettings);
        const std::vector<player::EpisodeRow> rows =
            player::EpisodeRows(platform, search::EpisodesOf(result.episodes, c.source));
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[0].label, c.firstLabel);

        const player::PlayContext context{
            player::ParsePrefixFrom(config, c.interfaceNumber > 0 ? c.interfaceNumber : 1),
            settings.otherParseEndpoint};
        const std::optional<player::PlayTarget> target =
            player::PlayTargetFor(platform, rows[0].address, context);
        ASSERT_TRUE(target.has_value());
        const Answer answer = Get(target->address);
        EXPECT_EQ(answer.status, 200) << target->address;
        if (c.pageCaption) {
            const std::string caption = web::TextToUtf8(c.pageCaption);
            EXPECT_NE(answer.body.find("<p id=\"caption\">" + caption + "</p>"), std::string::npos);
            EXPECT_NE(answer.body.find("<video"), std::string::npos);
            if (c.source != PlaySource::CloudPlay) {
                EXPECT_NE(answer.body.find("<p id=\"address\">" + web::TextToUtf8(rows[0].address) +
                                           "</p>"),
                          std::string::npos);
            }
        } else {
            EXPECT_EQ(answer.contentType, c.mediaType);
        }
    }
}

// The clips are what their names and types say, in ranges too, and the HLS playlist's
// segments are served below it.
TEST_F(SampleDetailsTest, MediaAreServedWithTheirTypes) {
    struct Case {
        std::string path;
        const char* type;
        std::string head;  // the container's first bytes, at the given offset
        std::size_t offset;
    };
    const std::vector<Case> cases = {
        {"/media/clip.webm", "video/webm", std::string("\x1A\x45\xDF\xA3", 4), 0},
        {"/media/lz3e01.mp4", "video/mp4", "ftyp", 4},
        {"/media/hls/lz4e02/seg0.ts", "video/mp2t", "G", 0},
        {"/media/hls/lz4e02/seg1.ts", "video/mp2t", "G", 0},
        {"/media/hls/lz4e02/index.m3u8", "application/vnd.apple.mpegurl", "#EXTM3U", 0},
        {"/covers/7.jpg", "image/jpeg", kJpeg, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Answer answer = Get(web.Root() + c.path);
        EXPECT_EQ(answer.status, 200);
        EXPECT_EQ(answer.contentType, c.type);
        EXPECT_EQ(answer.body.substr(c.offset, c.head.size()), c.head);
        EXPECT_GT(answer.body.size(), c.head.size());
    }

    const Answer playlist = Get(web.Root() + "/media/hls/lz4e02/index.m3u8");
    int segments = 0;
    for (const Text& line : extract::Split(playlist.body, "\n")) {
        if (line.empty() || line[0] == '#') continue;
        ++segments;
        EXPECT_EQ(Get(web.Root() + "/media/hls/lz4e02/" + line).status, 200) << line;
    }
    EXPECT_EQ(segments, 2);
    EXPECT_NE(playlist.body.find("#EXT-X-ENDLIST"), std::string::npos);

    const Answer whole = Get(web.Root() + "/media/clip.mp4");
    const Answer part = Get(web.Root() + "/media/clip.mp4", "100-199");
    EXPECT_EQ(part.status, 206);
    EXPECT_EQ(part.body, whole.body.substr(100, 100));

    for (const char* missing :
         {"/media/hls/lz4e02/seg2.ts", "/media/clip.avi", "/media/a/clip.mp4"}) {
        EXPECT_EQ(Get(web.Root() + missing).status, 404) << missing;
    }
}

// 青石巷's HLS episodes play the long stream: thirty 1 s segments, each served and logged
// in the order asked, also one still waiting out a delay; other items keep the short clip.
TEST_F(SampleDetailsTest, OneSeriesPlaysTheLongStreamAndSegmentsAreLoggedAsAsked) {
    const std::string folder = "hls/lz" + std::to_string(sampleweb::kLongStreamItem) + "e01/";
    const Answer playlist = Get(web.Root() + "/media/" + folder + "index.m3u8");
    ASSERT_EQ(playlist.status, 200);
    EXPECT_EQ(playlist.contentType, "application/vnd.apple.mpegurl");
    EXPECT_NE(playlist.body.find("#EXT-X-ENDLIST"), std::string::npos);
    std::vector<std::string> segments;
    for (const Text& line : extract::Split(playlist.body, "\n")) {
        if (line.rfind("#EXTINF:", 0) == 0) {
            EXPECT_DOUBLE_EQ(std::stod(line.substr(8)), 1.0) << line;
        }
        if (line.empty() || line[0] == '#') continue;
        segments.push_back(line);
    }
    ASSERT_EQ(segments.size(), 30u);
    for (std::size_t n = 0; n < segments.size(); ++n) {
        EXPECT_EQ(segments[n], "long" + std::to_string(n) + ".ts");
        const Answer segment = Get(web.Root() + "/media/" + folder + segments[n]);
        EXPECT_EQ(segment.status, 200) << segments[n];
        EXPECT_EQ(segment.contentType, "video/mp2t");
        EXPECT_TRUE(StartsWith(segment.body, "G")) << segments[n];
    }
    EXPECT_EQ(Get(web.Root() + "/media/" + folder + "long30.ts").status, 404);
    // Another series and another item of the same number's prefix keep the 4 s clip.
    for (const char* other : {"/media/hls/lz1e01/index.m3u8", "/media/hls/lz100e01/index.m3u8"})
        EXPECT_EQ(Get(web.Root() + other).body,
                  Get(web.Root() + "/media/hls/lz4e02/index.m3u8").body)
            << other;

    // A delayed segment is logged before its answer comes.
    web.SetPageDelay("long7.ts", std::chrono::milliseconds(1500));
    const auto started = std::chrono::steady_clock::now();
    std::thread slow([&] { Get(web.Root() + "/media/" + folder + "long7.ts"); });
    std::vector<std::string> asked;
    while (std::chrono::steady_clock::now() - started < std::chrono::seconds(1)) {
        asked = web.MediaServed();
        if (asked.back() == folder + "long7.ts") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const auto seen = std::chrono::steady_clock::now() - started;
    slow.join();
    const auto answered = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(asked.back(), folder + "long7.ts");
    EXPECT_LT(seen, std::chrono::milliseconds(1000));
    EXPECT_GE(answered, std::chrono::milliseconds(1500));
    EXPECT_EQ(asked.front(), folder + "index.m3u8");
    EXPECT_EQ(asked.at(1), folder + "long0.ts");
}

// "/played" reports are kept in order of arrival, as the play pages send them.
TEST_F(SampleDetailsTest, PlayReportsAreKept) {
    EXPECT_TRUE(web.PlayedReports().empty());
    for (const char* query : {"jx=3", "jx=other", "share=lz1e01"}) {
        EXPECT_EQ(Get(web.Root() + "/played?" + query).status, 200);
    }
    EXPECT_EQ(web.PlayedReports(), (std::vector<std::string>{"jx=3", "jx=other", "share=lz1e01"}));
}

// The settings file the sample web writes sends "其他" episodes to its own "/jx/" page.
TEST_F(SampleDetailsTest, TheOtherParseEndpointIsTheSampleWeb) {
    EXPECT_EQ(settings.otherParseEndpoint, web.Root());
    EXPECT_FALSE(base::Settings::Defaults().otherParseEndpoint.empty());
}

}  // namespace
