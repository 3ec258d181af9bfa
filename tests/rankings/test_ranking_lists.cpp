// The ranking lists: the buttons' tags, the Douban JSON and the Maoyan page cut into
// seventeen rows, and the requests the fetches send.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/settings.h"
#include "extract/gbk_literal.h"
#include "rankings/list_fetch.h"
#include "rankings/list_pages.h"
#include "support/loopback_server.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"

namespace {

using rankings::RankingRow;

// One Douban object in the service's order, slashes escaped as the service writes them.
std::string DoubanEntry(int n) {
    const std::string id = std::to_string(n);
    // The rating is the last digit of n followed by .5, so entry 1 has 1.5 and entry 17 has 7.5.
    // The title, link and cover all carry n, which lets a test see which entry a row was cut from.
    // The keys cover_x and cover_y stand on either side of the real cover key, so a reader that
    // matched only the start of a key would pick up a size.
    return "{\"rate\":\"" + std::to_string(n % 10) + ".5\",\"cover_x\":1080,\"title\":\"" +
           web::TextToUtf8("影片"_gbk) + id +
           "\",\"url\":\"https:\\/\\/movie.douban.com\\/subject\\/" + id +
           "\\/\",\"playable\":true,\"cover\":\"https:\\/\\/img.doubanio.com\\/" + id +
           ".jpg\",\"id\":\"" + id + "\",\"cover_y\":1600,\"is_new\":false}";
}

std::string DoubanAnswer(int entries) {
    std::string json = "{\"subjects\":[";
    // The comma goes before each entry except the first, and 0 entries give a well-formed answer
    // with an empty list.
    for (int n = 1; n <= entries; ++n) json += (n > 1 ? "," : "") + DoubanEntry(n);
    return json + "]}";
}

// The fields stand in the order number, title, rating, link, picture. This is the row expected
// wherever an answer has no entry for a place.
RankingRow NumberOnly(int n) { return {std::to_string(n), "", "", "", ""}; }

// The answer holds three entries more than the list has rows, so entries 18 to 20 must be dropped.
// Row index 16 is therefore entry 17, and its link shows that the unescaping reaches the last row
// too.
TEST(DoubanList, TwentyEntriesGiveSeventeenRowsWithoutBackslashes) {
    const auto rows = rankings::ParseDoubanList(DoubanAnswer(20));
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], (RankingRow{"1", "影片1"_gbk, "1.5", "https://movie.douban.com/subject/1/",
                                   "https://img.doubanio.com/1.jpg"}));
    EXPECT_EQ(rows[16].title, "影片17"_gbk);
    EXPECT_EQ(rows[16].link, "https://movie.douban.com/subject/17/");
}

TEST(DoubanList, MissingEntriesLeaveNumberedEmptyRows) {
    // Three ways to have no entries: no answer at all, valid JSON with an empty list, and a page
    // that is not JSON. Each must still give the full seventeen rows, numbered from 1.
    for (const std::string& answer :
         {std::string(), DoubanAnswer(0), std::string("<html>503</html>")}) {
        const auto rows = rankings::ParseDoubanList(answer);
        ASSERT_EQ(rows.size(), 17u);
        for (int i = 0; i < 17; ++i) EXPECT_EQ(rows[i], NumberOnly(i + 1)) << answer;
    }
    // A partly filled answer: entries 1 to 3 take indexes 0 to 2, and index 3 is the first row
    // with nothing but its number, 4.
    const auto three = rankings::ParseDoubanList(DoubanAnswer(3));
    EXPECT_EQ(three[2].title, "影片3"_gbk);
    EXPECT_EQ(three[3], NumberOnly(4));
}

// One film of the now-showing page in its exact markup.
std::string MaoyanFilm(const std::string& title, const std::string& score) {
    // The title is also the name of the picture and the end of the second link, so each cut field
    // can be traced to its film. The first link is /films/1 for every film, so a row that took its
    // address from there would not match. The score goes in as raw markup, which lets a caller
    // pass tags or plain text.
    return "<dd>\n  <div class=\"movie-item\">\n    <a href=\"/films/1\">\n      <div "
           "class=\"movie-poster\">\n"
           "        <img data-src=\"https://p0.meituan.net/" +
           title +
           ".jpg\" />\n      </div>\n      </a>\n"
           "      <div class=\"movie-ver\"><i class=\"imax3d\"></i></div>\n    </div>\n"
           "    <div class=\"channel-detail movie-item-title\" title=\"" +
           title +
           "\">\n"
           "      <a href=\"/films/" +
           title +
           "\" target=\"_blank\" data-act=\"movies-click\" "
           "data-val=\"{movieId:1}\">" +
           title +
           "</a>\n    </div>\n"
           "<div class=\"channel-detail channel-detail-orange\">" +
           score + "</div>\n</dd>\n";
}

// The films named before and after lie outside the two markers and must not take a row. The three
// between them try a score split over two tags, the same with tags in mixed case, and a score
// without tags.
TEST(MaoyanList, CutBetweenTheMarkersAndScoresAsText) {
    const std::string page =
        MaoyanFilm("before", "1") + "<dl class=\"movie-list movies-list\">" +
        MaoyanFilm(web::TextToUtf8("长安"_gbk),
                   "<i class=\"integer\">8.</i><i class=\"fraction\">5</i>") +
        MaoyanFilm("B", "<I CLASS=\"integer\">9.</I><i class=\"fraction\">1</I>") +
        MaoyanFilm("C", "暂无评分"_gbk) + "</dl><div class=\"movies-pager\">" +
        MaoyanFilm("after", "2");
    // The site passed here is put in front of the page's relative link, so /films/ plus the title
    // becomes a full address. The picture address is already complete in the page and stays as it
    // is.
    const auto rows = rankings::ParseMaoyanList(page, "http://maoyan.test");
    ASSERT_EQ(rows.size(), 17u);
    EXPECT_EQ(rows[0], (RankingRow{"1", "长安"_gbk, "8.5", "http://maoyan.test/films/长安"_gbk,
                                   "https://p0.meituan.net/长安.jpg"_gbk}));
    // The tags are dropped whatever their case and the text pieces joined: 9. and 1 become 9.1.
    EXPECT_EQ(rows[1].rating, "9.1");
    // The score went into the page as GBK bytes, but the page is read as UTF-8. The expected value
    // is therefore the same conversion applied to the same bytes, not the readable words.
    EXPECT_EQ(rows[2].rating, web::Utf8ToText("暂无评分"_gbk));
    // Only three films lie between the markers, so the fourth row must be bare. A film taken from
    // outside them would shift the rows or fill this one.
    EXPECT_EQ(rows[3], NumberOnly(4));
    // Without the closing marker nothing is cut.
    EXPECT_EQ(rankings::ParseMaoyanList("movies-list" + MaoyanFilm("A", "1"), "s")[0].title, "");
}

TEST(RankingButtons, TagsAndSortKeys) {
    // One query is used for both buttons on purpose: the second Apply has to find the film tag
    // left by the first.
    rankings::RankingQuery query;
    rankings::Apply(*rankings::FindRankingButton("韩国"_gbk), query);
    // One button can carry different tags for films and for TV. Both are stored already
    // percent-escaped, in the form in which the request sends them.
    EXPECT_EQ(query.filmTag, "%E9%9F%A9%E5%9B%BD");
    EXPECT_EQ(query.tvTag, "%E9%9F%A9%E5%89%A7");
    EXPECT_EQ(query.sort, "recommend");
    // 热映 keeps the film tag and reads the film list from Maoyan.
    const auto* hot = rankings::FindRankingButton("热映"_gbk);
    // Applying this button replaces the TV tag only. The film tag is still the one from the button
    // before, which does no harm because the film source checked below is Maoyan, whose request
    // carries no tag.
    rankings::Apply(*hot, query);
    EXPECT_EQ(query.filmTag, "%E9%9F%A9%E5%9B%BD");
    EXPECT_EQ(query.tvTag, "%E7%83%AD%E9%97%A8");
    EXPECT_EQ(hot->filmSource, rankings::FilmSource::Maoyan);
    // An unknown caption gives a null pointer, so a caller must check the result unless the
    // caption is known to exist, as with the ones dereferenced above.
    EXPECT_EQ(rankings::FindRankingButton("周末"_gbk), nullptr);
}

TEST(RankingFetch, RequestsAndFailures) {
    testsupport::LoopbackServer server;
    // Both list sites are pointed at the loopback server, under different path prefixes, so one
    // server can tell the two services apart by the request target.
    base::Settings settings = base::Settings::Defaults();
    settings.doubanListService = server.Url("/douban");
    settings.maoyanSite = server.Url("/maoyan");
    // The route is the whole target with its query, so a changed tag, sort key or parameter order
    // would miss it and the film title checked below would not appear.
    server.Route(
        "/douban/j/"
        "search_subjects?type=movie&tag=%E6%97%A5%E6%9C%AC&sort=recommend&page_limit=20&page_start="
        "0",
        testsupport::Reply::Http("200 OK", {"Content-Type: application/json"}, DoubanAnswer(2)));
    // The bare marker words around one film are enough for the cut; the surrounding tags of the
    // real page are not needed.
    server.Route("/maoyan/films?showType=1",
                 testsupport::Reply::Http("200 OK", {},
                                          "movies-list" + MaoyanFilm("M", "7") + "movies-pager"));
    rankings::RankingQuery query;
    rankings::Apply(*rankings::FindRankingButton("日本"_gbk), query);

    const auto film = rankings::FetchFilmList(settings, query, rankings::FilmSource::Douban);
    EXPECT_TRUE(film.outcome.Success());
    EXPECT_EQ(film.rows[1].title, "影片2"_gbk);
    // The same query is sent to the other source. Its tag and sort key play no part, since the
    // request is just /films?showType=1.
    const auto maoyan = rankings::FetchFilmList(settings, query, rankings::FilmSource::Maoyan);
    EXPECT_EQ(maoyan.rows[0].title, "M");
    EXPECT_EQ(maoyan.rows[0].link, server.Url("/maoyan/films/M"));
    // The TV list asks with its own tag and gets the server's empty answer: 17 empty rows.
    const auto tv = rankings::FetchTvList(settings, query);
    EXPECT_EQ(tv.address, server.Url("/douban") +
                              "/j/search_subjects?type=tv&tag=%E6%97%A5%E5%89%A7"
                              "&sort=recommend&page_limit=20&page_start=0");
    EXPECT_EQ(tv.rows[0], NumberOnly(1));
    // The fetch has returned by now, so the last request the server saw is the TV one. This checks
    // what was really sent, next to the address the fetch reports.
    EXPECT_EQ(
        server.Requests().back().target,
        "/douban/j/"
        "search_subjects?type=tv&tag=%E6%97%A5%E5%89%A7&sort=recommend&page_limit=20&page_start=0");

    // From here on no request gets an answer. The failure shows in the outcome alone: the rows
    // still number seventeen, so a caller must not judge success by the row count.
    server.SetMode(testsupport::LoopbackServer::Mode::CloseAtOnce);
    const auto failed = rankings::FetchTvList(settings, query);
    EXPECT_FALSE(failed.outcome.Success());
    EXPECT_EQ(failed.rows.size(), 17u);
}

}  // namespace

namespace {

TEST(RankingSettings, AddressesFromTheFileWithoutFinalSlashesElseTheRealSites) {
    const testsupport::ScratchFolder folder("rankings");
    const auto ini = folder / "lizhou.ini";
    {
        // The inner block closes the stream, and so writes out its buffer, before Load opens the
        // same file.
        std::ofstream out(ini);
        // One address ends in one slash and the other in two, and both must come back with none.
        // The sites left out of the file show the defaults.
        out << "[rankings]\nDoubanListService=http://douban.test/\n[slides]\nLeTVFilm=http://"
               "le.test//\n";
    }
    const auto settings = base::Settings::Load(ini);
    EXPECT_EQ(settings.doubanListService, "http://douban.test");
    EXPECT_EQ(settings.maoyanSite, "https://www.maoyan.com");
    EXPECT_EQ(settings.slideSites.at("LeTVFilm"), "http://le.test");
    EXPECT_EQ(settings.slideSites.at("Tencent"), "https://v.qq.com");
    // There is one address for each known key, whether the file names it or not, so naming one
    // slide site does not drop the others.
    EXPECT_EQ(settings.slideSites.size(), base::SlideSiteKeys().size());
}

}  // namespace
