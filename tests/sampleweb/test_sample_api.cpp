// The sample web's collection-API sources read by the program's own readers over real
// loopback HTTP: the settings it writes, search answers, detail answers and the media
// their play lists point at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/settings.h"
#include "base/url_read.h"
#include "extract/gbk_literal.h"
#include "extract/text.h"
#include "sampleweb/catalogue.h"
#include "sampleweb/sample_web.h"
#include "search/api_asking.h"
#include "search/api_details.h"
#include "search/api_listing.h"
#include "search/api_sources.h"
#include "search/detail_model.h"
#include "search/detail_settings.h"
#include "search/detail_worker.h"
#include "search/play_lines.h"
#include "search/source_check.h"
#include "support/cli_process.h"
#include "support/loopback_server.h"
#include "support/sample_settings.h"
#include "support/scratch_folder.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace {

using search::PlaySource;

// The command line tool prints UTF-8 while the tests hold their words in GBK, so expected output
// passes through here first.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

// Carries a worker's reports straight into the section's detail model.
class PanelSink final : public search::DetailSink {
public:
    // The sink keeps only a reference, so the model must outlive it, and both must outlive the
    // worker's last report. The tests get this by declaring model, sink and worker in that order.
    explicit PanelSink(search::DetailModel& panel) : panel_(panel) {}
    void ShowLoadingPicture() override { panel_.ShowLoadingPicture(); }
    void ShowCover(const Bytes& picture) override { panel_.ShowCover(picture); }
    void DetailLoaded(const Text& page, const search::DetailResult& result) override {
        panel_.DetailLoaded(page, result);
    }

private:
    search::DetailModel& panel_;
};

// Each test gets its own running sample web, with settings written for it and the API sources read
// back from those settings. The tests rely on the order of the sources: index 0 is the working one
// and index 1 the broken one.
class SampleApiTest : public ::testing::Test {
protected:
    void SetUp() override {
        settings =
            testsupport::SampleSettings(web, "normal", sampleweb::SampleWeb::ApiSites::Listed);
        sources = search::ReadApiSources(settings).sources;
    }

    // The answer's bytes as they came, as the search reads them.
    static std::string Body(const Text& address) {
        // The status check is one that lets the test go on, because a fatal assertion cannot be
        // used in a function that returns a value. It also holds for the broken source, whose
        // answers arrive with status 200 and are only unreadable.
        web::PageRequest request;
        request.url = address;
        web::FetchPage(request);
        EXPECT_EQ(request.outcome.status, 200) << address;
        // The raw bytes are returned rather than converted text, so the reader under test has to
        // deal with the encoding itself.
        return request.bodyBytes;
    }

    sampleweb::SampleWeb web;
    base::Settings settings;
    std::vector<search::ApiSource> sources;
};

TEST_F(SampleApiTest, SettingsListAGoodAndABrokenSourceAfterTheSites) {
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0].name, "栗子采集"_gbk);
    EXPECT_EQ(sources[0].address, web.Root() + "/api/lizi/api.php/provide/vod/");
    EXPECT_EQ(sources[1].name, "断流采集"_gbk);
    EXPECT_EQ(sources[1].address, web.Root() + "/api/broken/api.php/provide/vod/")
        << "written without the final /";
    // SetUp keeps only the sources, so the settings are read again here to see the problems found
    // on the way.
    EXPECT_TRUE(search::ReadApiSources(settings).problems.empty());
    // Adding API sources must leave the ordinary numbered sites as they were.
    EXPECT_EQ(settings.SiteRoot(16), web.SiteRoot(16));
    // Without the option the sample settings have no API source, as before.
    EXPECT_TRUE(testsupport::SampleSettings(web).apiSites.empty());
}

TEST_F(SampleApiTest, TheGoodSourceFindsEveryTitleHoldingTheWord) {
    // The words cover a title word, two single characters and a word with no hit, where both lists
    // must be empty. Only the first page of each answer is read, so a word found in more titles
    // than a page holds would fail here.
    for (const Text word : {"星河"_gbk, "的"_gbk, "长"_gbk, "无此片"_gbk}) {
        SCOPED_TRACE(web::TextToUtf8(word));
        const auto listing =
            search::ReadApiListing(sources[0], Body(search::ApiSearchAddress(sources[0], word)));
        EXPECT_TRUE(listing.readable);
        std::vector<Text> expected;
        // The expected rows are worked out from the catalogue itself, so new titles need no change
        // here. They are kept in catalogue order, and the comparison at the end checks that order
        // as well.
        for (const auto& item : sampleweb::Catalogue()) {
            // The catalogue holds UTF-8 and the rows hold GBK text, so the title is converted
            // before it is searched and compared.
            const Text title = web::Utf8ToText(item.title);
            if (extract::Contains(title, word))
                expected.push_back(
                    title + "|" + sources[0].address +
                    "?ac=videolist&ids=" + std::to_string(item.id) + "|" +
                    web::Utf8ToText(std::string(sampleweb::CategoryName(item.typeId))) + "|" +
                    item.updated);
        }
        std::vector<Text> rows;
        for (const auto& row : listing.rows) {
            EXPECT_EQ(row.site, "栗子采集"_gbk);
            rows.push_back(row.title + "|" + row.address + "|" + row.category + "|" + row.updated);
        }
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(SampleApiTest, TheCatalogueIsServedInPagesOfTwenty) {
    // An empty search word matches the whole catalogue, which makes it the way to walk through all
    // pages.
    const Text first = search::ApiSearchAddress(sources[0], "");
    const auto listing = search::ReadApiListing(sources[0], Body(first));
    EXPECT_EQ(listing.rows.size(), 20u) << "more titles than a page holds";
    // Adding 19 before dividing rounds up: 40 titles give 59 / 20 = 2 pages and 41 give 60 / 20 =
    // 3.
    const int pages = static_cast<int>((sampleweb::Catalogue().size() + 19) / 20);
    EXPECT_EQ(listing.pageCount, pages);
    std::size_t all = listing.rows.size();
    // Page 1 was the request without pg, so the loop starts at 2 and adds to the rows already
    // counted.
    for (int page = 2; page <= pages; ++page) {
        const auto more =
            search::ReadApiListing(sources[0], Body(first + "&pg=" + std::to_string(page)));
        ASSERT_FALSE(more.rows.empty()) << page;
        // A server that ignored pg would send the first page again, and its first title would be
        // the same.
        EXPECT_NE(more.rows[0].title, listing.rows[0].title) << page;
        all += more.rows.size();
    }
    // The sum shows that no title is lost or served twice at the page borders, as far as a count
    // can tell.
    EXPECT_EQ(all, sampleweb::Catalogue().size());
}

TEST_F(SampleApiTest, TheBrokenSourceIsUnreadable) {
    // Both kinds of request are tried, since a search answer and a detail answer go through
    // different readers.
    for (const Text& address : {search::ApiSearchAddress(sources[1], "星河"_gbk),
                                search::ApiDetailAddress(sources[1], "1")}) {
        const auto body = Body(address);
        // Something did arrive, so the verdicts below are about the content and not about a
        // missing answer.
        EXPECT_FALSE(body.empty());
        EXPECT_FALSE(search::ReadApiListing(sources[1], body).readable) << address;
        const auto detail = search::ReadApiDetail(body);
        EXPECT_TRUE(detail.lines.empty());
        // This check must be fatal, because the next line reads the value inside the optional.
        ASSERT_TRUE(detail.problem.has_value());
        EXPECT_EQ(detail.problem->kind, search::DetailProblem::Kind::Unreadable);
    }
}

// Every title's detail answer: its cover is a picture, and its three named lines 栗子m3u8,
// 栗子mp4 and 腾讯线路 come whole, in order, each item pointing at media the sample web serves.
TEST_F(SampleApiTest, EveryDetailAnswerGivesACoverAndThreeNamedLines) {
    for (const auto& item : sampleweb::Catalogue()) {
        SCOPED_TRACE("item " + std::to_string(item.id));
        const auto result = search::ReadApiDetail(
            Body(search::ApiDetailAddress(sources[0], std::to_string(item.id))));
        ASSERT_TRUE(result.coverAddress.has_value());
        EXPECT_EQ(*result.coverAddress, web.Root() + "/covers/" + std::to_string(item.id) + ".jpg");
        // What a cover click copies is the cover address itself.
        EXPECT_EQ(result.copyText, result.coverAddress);
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // that the data begins with these bytes, the opening of a JPEG file.
        EXPECT_EQ(base::ReadUrlBytes(*result.coverAddress, 10).rfind("\xFF\xD8\xFF", 0), 0u);
        ASSERT_EQ(result.lines.size(), 3u);
        EXPECT_EQ(result.lines[0].name, "栗子m3u8"_gbk);
        EXPECT_EQ(result.lines[1].name, "栗子mp4"_gbk);
        EXPECT_EQ(result.lines[2].name, "腾讯线路"_gbk);
        // All three lines list the same episodes, so a line with fewer items than the first was
        // cut short.
        for (const auto& line : result.lines)
            EXPECT_EQ(line.items.size(), result.lines[0].items.size());
        // Only the first address of the first line is fetched for each title, which is enough to
        // show that the list points at a stream the sample web serves. The third line's addresses
        // lead to an outside site and are not requested.
        const Text first = result.lines[0].items[0].address;
        EXPECT_EQ(first.rfind(web.Root() + "/media/hls/", 0), 0u) << first;
        EXPECT_EQ(base::ReadUrlBytes(first, 10).rfind("#EXTM3U", 0), 0u)
            << "the sample web's own HLS stream";
    }
    // The answer for an unknown id is readable, so the cover address is set but empty. An optional
    // without a value would fail this comparison.
    const auto unknown = search::ReadApiDetail(Body(search::ApiDetailAddress(sources[0], "999")));
    EXPECT_EQ(unknown.coverAddress, Text()) << "an unknown id gives an empty list";
}

// Selecting an API row as the window does: its detail answer fills the cover box and the
// play lines (the twelve source buttons stay disabled), and a cover click copies vod_pic; a
// broken answer leaves an empty cover and no lines.
TEST_F(SampleApiTest, SelectingAnApiRowLoadsItsDetailAnswer) {
    const std::string root = web.Root();
    // One selected row and what the panel must show afterwards. The field m3u8 holds the items of
    // the first line only, and copied is what a cover click must give.
    struct Case {
        std::size_t source;
        const char* id;
        search::CoverContent cover;
        std::vector<Text> lineNames;
        std::vector<search::LineItem> m3u8;
        Text copied;
    };
    // The first case is a title with two items. The second goes to the broken source and expects
    // an empty cover, no lines and an empty copied text.
    const std::vector<Case> cases = {
        {0,
         "24",
         search::CoverContent::Picture,
         {"栗子m3u8"_gbk, "栗子mp4"_gbk, "腾讯线路"_gbk},
         {{"正片"_gbk, root + "/media/hls/lz24e01/index.m3u8"},
          {"抢先版"_gbk, root + "/media/hls/lz24e02/index.m3u8"}},
         root + "/covers/24.jpg"},
        {1, "1", search::CoverContent::Empty, {}, {}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(web::TextToUtf8(sources[c.source].name));
        // A new panel for each case keeps the cover and lines of the good source from hiding a
        // failure of the broken one.
        search::DetailModel panel;
        PanelSink sink(panel);
        search::DetailWorker worker;
        // Select puts the panel into its loading state for this row and gives the worker its task.
        // The callback applies each report at once, without the window's event queue.
        worker.Start(
            panel.Select(sources[c.source].name, search::ApiDetailAddress(sources[c.source], c.id),
                         search::DetailSettingsFrom(settings), search::RowOrigin::ApiSource),
            [&sink](jobs::Report<search::DetailSink> report) { report(sink); });
        // The panel is read only after the worker has ended. Without the Join the checks could run
        // before the reports, or while one is being applied.
        worker.Join();
        EXPECT_EQ(panel.Cover(), c.cover);
        // These buttons belong to the rows of ordinary sites, so an API row must leave every one
        // of them disabled even when its lines loaded well.
        for (const auto& info : search::PlaySources())
            EXPECT_FALSE(panel.ButtonEnabled(info.source)) << info.name;
        std::vector<Text> names;
        for (const auto& line : panel.Lines()) names.push_back(line.name);
        EXPECT_EQ(names, c.lineNames);
        // The broken case has no first line to look at. That it has none was already checked by
        // comparing the names.
        if (!panel.Lines().empty()) {
            EXPECT_EQ(panel.Lines()[0].items, c.m3u8);
        }
        // For the broken source the expected value is an optional holding an empty text, which is
        // not the same as an optional without a value.
        EXPECT_EQ(panel.CopyCover(), std::optional<Text>(c.copied));
    }
}

TEST_F(SampleApiTest, CliDetailsPrintsAnApiRowsLinesWholeAndToldFailures) {
    const testsupport::ScratchFolder folder("api-cli");
    const auto ini = folder / "lizhou.ini";
    // The tool runs as a process of its own and cannot see the fixture's settings, so the same
    // sites are written to a file for it.
    web.WriteSettings(ini, "normal", sampleweb::SampleWeb::ApiSites::Listed);
    const auto run = testsupport::RunCli({"--settings", ini.string(), "details",
                                          web::TextToUtf8(sources[0].name),
                                          search::ApiDetailAddress(sources[0], "5")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    const std::string root = web.Root();
    // The order is part of the check: the cover, the text to copy, then one row for each item with
    // the line's name, a tab, and title and address joined by a dollar sign. Title 5 has two items
    // in each of three lines, so eight rows are expected.
    EXPECT_EQ(testsupport::Lines(run.out),
              (std::vector<std::string>{
                  "cover\t" + root + "/covers/5.jpg", "copy\t" + root + "/covers/5.jpg",
                  U("栗子m3u8\t正片$"_gbk) + root + "/media/hls/lz5e01/index.m3u8",
                  U("栗子m3u8\t抢先版$"_gbk) + root + "/media/hls/lz5e02/index.m3u8",
                  U("栗子mp4\t正片$"_gbk) + root + "/media/lz5e01.mp4",
                  U("栗子mp4\t抢先版$"_gbk) + root + "/media/lz5e02.mp4",
                  U("腾讯线路\t正片$https://v.qq.com/x/cover/lz5e01.html"_gbk),
                  U("腾讯线路\t抢先版$https://v.qq.com/x/cover/lz5e02.html"_gbk)}));

    // A detail that cannot be read is told on stderr, with exit code 1 and nothing printed.
    const std::vector<std::pair<std::string, std::string>> failures = {
        {web::TextToUtf8(sources[1].name) + "|" + search::ApiDetailAddress(sources[1], "5"),
         "detail failed: the answer is not the expected JSON or XML"},
        {web::TextToUtf8(sources[0].name) + "|" + root +
             "/api/gone/api.php/provide/vod/?ac=videolist&ids=5",
         "detail failed: HTTP 404"},
        {web::TextToUtf8(sources[0].name) + "|http://127.0.0.1:" +
             std::to_string(testsupport::ClosedPort()) + "/api.php/provide/vod/?ac=videolist&ids=5",
         "detail failed: no answer (connect)"},
    };
    for (const auto& [arguments, said] : failures) {
        // The first bar ends the name, so a source name must not contain one, while the address
        // after it may.
        const auto bar = arguments.find('|');
        const auto failed =
            testsupport::RunCli({"--settings", ini.string(), "details", arguments.substr(0, bar),
                                 arguments.substr(bar + 1)});
        // Output and errors are checked apart, so a script reading the standard output never gets
        // a failure message as data.
        EXPECT_EQ(failed.exitCode, 1) << arguments;
        EXPECT_EQ(failed.out, "") << arguments;
        EXPECT_EQ(testsupport::Lines(failed.err), std::vector<std::string>{said}) << arguments;
    }
    std::filesystem::remove(ini);
}

// The XML source, listed after the two JSON ones: an older server at a script's own
// address, declared GB2312, that knows ac=videolist but no ac=detail.
class SampleXmlApiTest : public SampleApiTest {
protected:
    // This replaces the base SetUp and does not call it, since the settings differ. The first two
    // sources keep their indexes, and the XML source is index 2.
    void SetUp() override {
        settings =
            testsupport::SampleSettings(web, "normal", sampleweb::SampleWeb::ApiSites::WithXml);
        sources = search::ReadApiSources(settings).sources;
        // A fatal failure in SetUp keeps the test body from running, so no test indexes a source
        // that is not there.
        ASSERT_EQ(sources.size(), 3u);
    }

    // Unlike Body, which reads one address, this goes through the search's own asking, which
    // gathers the rows of all pages and the record that the verdict is made from.
    search::ApiAnswer Ask(const search::ApiSource& source, const Text& word) {
        return search::AskApiSource(source, word, {}, {std::nullopt, 50});
    }
    static std::vector<Text> Cells(const std::vector<search::ResultRow>& rows, std::size_t cut) {
        std::vector<Text> cells;
        // The cut takes the source's own address off the front, leaving a part such as
        // ?ac=videolist&ids=5 that is equal for both sources. The site column is left out because
        // the source names differ. An address shorter than the cut would make substr throw.
        for (const auto& row : rows)
            cells.push_back(row.title + "|" + row.address.substr(cut) + "|" + row.category + "|" +
                            row.updated);
        return cells;
    }
};

TEST_F(SampleXmlApiTest, TheXmlSourceComesAfterTheOthersAtItsScriptsAddress) {
    EXPECT_EQ(sources[0].name, "栗子采集"_gbk);
    EXPECT_EQ(sources[1].name, "断流采集"_gbk);
    EXPECT_EQ(sources[2].name, "栗子XML"_gbk);
    EXPECT_EQ(sources[2].address, web.Root() + "/xml/inc/api.php") << "no final / after a script";
    const auto body = Body(search::ApiSearchAddress(sources[2], "星河"_gbk));
    // The match is at the very start, as an XML declaration must be the first thing in the
    // document.
    EXPECT_EQ(body.rfind("<?xml version=\"1.0\" encoding=\"GB2312\"?>", 0), 0u);
    // Body does no conversion, so finding the GBK form of the title proves the encoding that was
    // sent. In UTF-8 the bytes would differ.
    EXPECT_NE(body.find("星河长歌"_gbk), std::string::npos) << "GBK bytes on the wire";
}

// Searched as the search asks (every page, pagecount followed), the XML source gives the
// JSON source's rows, each with its own detail address; the check judges both alike.
TEST_F(SampleXmlApiTest, SearchPagesAndVerdictsAsTheJsonSource) {
    const std::size_t jsonCut = sources[0].address.size(), xmlCut = sources[2].address.size();
    // The empty word brings in the whole catalogue and so several pages, and the last word brings
    // in no rows at all.
    for (const Text word : {"星河"_gbk, "的"_gbk, ""_gbk, "无此片"_gbk}) {
        SCOPED_TRACE(web::TextToUtf8(word));
        const auto json = Ask(sources[0], word), xml = Ask(sources[2], word);
        EXPECT_EQ(Cells(xml.rows, xmlCut), Cells(json.rows, jsonCut));
        // The record carries its own row count, and it must agree with the rows handed back, since
        // the verdict is judged from the record alone.
        EXPECT_EQ(xml.record.rows, static_cast<int>(xml.rows.size()));
        // No hits is a verdict of its own, apart from an unreadable answer: the source replied
        // properly and just had nothing.
        EXPECT_EQ(search::Judge(xml.record),
                  xml.rows.empty() ? search::Verdict::Empty : search::Verdict::Ok);
        for (const auto& row : xml.rows) {
            EXPECT_EQ(row.site, "栗子XML"_gbk);
            // The address starts with the XML source's own root, so selecting the row asks this
            // source and not the JSON one with the same titles.
            EXPECT_EQ(row.address.rfind(sources[2].address + "?ac=videolist&ids=", 0), 0u)
                << row.address;
        }
    }
    EXPECT_EQ(Ask(sources[2], ""_gbk).rows.size(), sampleweb::Catalogue().size())
        << "more than one page, all read";
    // This guards the check above it: with a catalogue of twenty titles or fewer, one page would
    // hold them all and following the page count would go untested.
    EXPECT_GT(sampleweb::Catalogue().size(), 20u);
    EXPECT_EQ(search::Judge(Ask(sources[1], "星河"_gbk).record), search::Verdict::Unreadable);
}

// Every title's XML detail gives the JSON source's cover and lines, the flags and bars after
// its addresses left out; asked ac=detail, as older servers never were, it gives none.
TEST_F(SampleXmlApiTest, EveryDetailGivesTheJsonSourcesLines) {
    // The JSON details serve as the expected values, and they are checked on their own in
    // EveryDetailAnswerGivesACoverAndThreeNamedLines.
    for (const auto& item : sampleweb::Catalogue()) {
        SCOPED_TRACE("item " + std::to_string(item.id));
        const std::string id = std::to_string(item.id);
        const auto json = search::ReadApiDetail(Body(search::ApiDetailAddress(sources[0], id)));
        const auto xml = search::ReadApiDetail(Body(search::ApiDetailAddress(sources[2], id)));
        EXPECT_FALSE(xml.problem);
        // Both sources describe the same titles on one sample web, so the cover addresses must be
        // equal and not just similar.
        EXPECT_EQ(xml.coverAddress, json.coverAddress);
        ASSERT_EQ(xml.lines.size(), 3u);
        for (std::size_t i = 0; i < xml.lines.size(); ++i) {
            EXPECT_EQ(xml.lines[i].name, json.lines[i].name);
            EXPECT_EQ(xml.lines[i].items, json.lines[i].items);
        }
    }
    // The address is put together by hand to send the other action. Body still expects status 200,
    // so the server does answer; the answer simply holds no lines.
    const auto old = search::ReadApiDetail(Body(sources[2].address + "?ac=detail&ids=5"));
    EXPECT_TRUE(old.lines.empty());
}

TEST_F(SampleXmlApiTest, SelectingAnXmlRowLoadsItsLines) {
    search::DetailModel panel;
    PanelSink sink(panel);
    search::DetailWorker worker;
    // The row is marked as coming from an API source, as for JSON. Nothing here names the format,
    // so the reader has to tell XML from JSON by the answer.
    worker.Start(panel.Select(sources[2].name, search::ApiDetailAddress(sources[2], "24"),
                              search::DetailSettingsFrom(settings), search::RowOrigin::ApiSource),
                 [&sink](jobs::Report<search::DetailSink> report) { report(sink); });
    worker.Join();
    EXPECT_EQ(panel.Cover(), search::CoverContent::Picture);
    // The count must be fatal, since the second and third lines are indexed below. The first
    // line's items are compared for this title in the JSON selection test, so the other two are
    // looked at here.
    ASSERT_EQ(panel.Lines().size(), 3u);
    const std::string root = web.Root();
    EXPECT_EQ(panel.Lines()[1].name, "栗子mp4"_gbk);
    EXPECT_EQ(panel.Lines()[1].items,
              (std::vector<search::LineItem>{{"正片"_gbk, root + "/media/lz24e01.mp4"},
                                             {"抢先版"_gbk, root + "/media/lz24e02.mp4"}}));
    EXPECT_EQ(panel.Lines()[2].name, "腾讯线路"_gbk);
    EXPECT_EQ(panel.Lines()[2].items[0],
              (search::LineItem{"正片"_gbk, "https://v.qq.com/x/cover/lz24e01.html"}));
    // The copied address is the same as for the JSON row of title 24.
    EXPECT_EQ(panel.CopyCover(), std::optional<Text>(root + "/covers/24.jpg"));
}

}  // namespace
