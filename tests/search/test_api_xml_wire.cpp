// An XML source over real loopback HTTP: what goes over the wire (one query at a script's own
// address, further pages, the detail asked with ac=videolist&ids=) and what comes back (rows
// of every page read, a page that cannot be read ending the reading, the detail's lines).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/api_asking.h"
#include "search/detail_worker.h"
#include "search/source_check.h"
#include "support/loopback_server.h"
#include "web/encoding.h"

namespace {

using testsupport::LoopbackServer;
using testsupport::Reply;

// A GB2312-declared list page of titles "<prefix>1" .. "<prefix>count".
std::string ListPage(const std::string& prefix, int count, int pageCount) {
    // Ids and titles share the prefix, so a row tells which page it came from: prefix "a" with
    // count 2 gives ids a1 and a2. The bytes are GBK, in keeping with the declared GB2312.
    std::string videos;
    for (int i = 1; i <= count; ++i)
        videos += "<video><id>" + prefix + std::to_string(i) + "</id><name><![CDATA[" + prefix +
                  "片"_gbk + std::to_string(i) + "]]></name></video>";
    return "<?xml version=\"1.0\" encoding=\"GB2312\"?><rss><list page=\"1\" pagecount=\"" +
           std::to_string(pageCount) + "\">" + videos + "</list></rss>";
}

Reply Xml(const std::string& body) {
    return Reply::Http("200 OK", {"Content-Type: text/xml"}, body);
}

std::vector<Text> Titles(const search::ApiAnswer& answer) {
    std::vector<Text> titles;
    for (const auto& row : answer.rows) titles.push_back(row.title);
    return titles;
}

// Puts several sources on one loopback server, each under a folder of its own name, so that the
// requests of one can be picked out from the rest.
class ApiXmlWireTest : public ::testing::Test {
protected:
    search::ApiSource Source(const std::string& name) {
        return {name, server_.Url("/" + name + "/inc/api.php")};
    }
    // The first page is asked without pg; from the second on, "&pg=2" and so forth is added. The
    // word is fixed as "w", which the tests must therefore search for.
    static std::string Target(const std::string& name, int page = 1) {
        return "/" + name + "/inc/api.php?ac=videolist&wd=w" +
               (page > 1 ? "&pg=" + std::to_string(page) : "");
    }
    // The slash after the name keeps a source from also matching one whose name merely begins the
    // same.
    std::vector<std::string> TargetsOf(const std::string& name) const {
        std::vector<std::string> targets;
        for (const auto& request : server_.Requests())
            if (request.target.starts_with("/" + name + "/")) targets.push_back(request.target);
        return targets;
    }

    LoopbackServer server_;
};

TEST_F(ApiXmlWireTest, PagesAreReadUpToTheSettingAndEndAtAPageThatCannotBeRead) {
    // The source claims 9 pages, so it is the setting of 3 that ends the reading.
    server_.Route(Target("many"), Xml(ListPage("a", 2, 9)));
    server_.Route(Target("many", 2), Xml(ListPage("b", 1, 9)));
    server_.Route(Target("many", 3), Xml(ListPage("c", 1, 9)));
    server_.Route(Target("broken"), Xml(ListPage("x", 1, 3)));
    server_.Route(Target("broken", 2), Xml("<html><body>busy</body></html>"));
    // Served although it must not be asked for: a reader that went on past the broken page would
    // get a good answer here, and the request would show in the targets.
    server_.Route(Target("broken", 3), Xml(ListPage("z", 1, 3)));

    const auto many = search::AskApiSource(Source("many"), "w", {}, {std::nullopt, 3});
    EXPECT_EQ(Titles(many), (std::vector<Text>{"a片1"_gbk, "a片2"_gbk, "b片1"_gbk, "c片1"_gbk}));
    EXPECT_EQ(many.rows[0].address, Source("many").address + "?ac=videolist&ids=a1");
    // Counts the rows of the three pages together, 2 + 1 + 1.
    EXPECT_EQ(many.record.rows, 4);
    EXPECT_EQ(search::Judge(many.record), search::Verdict::Ok);
    EXPECT_EQ(TargetsOf("many"),
              (std::vector<std::string>{Target("many"), Target("many", 2), Target("many", 3)}));

    const auto broken = search::AskApiSource(Source("broken"), "w", {}, {std::nullopt, 3});
    EXPECT_EQ(Titles(broken), std::vector<Text>{"x片1"_gbk}) << "the rows read stay";
    // A later page that fails does not spoil the verdict, since the first one gave rows.
    EXPECT_EQ(search::Judge(broken.record), search::Verdict::Ok);
    EXPECT_EQ(TargetsOf("broken"),
              (std::vector<std::string>{Target("broken"), Target("broken", 2)}));
}

// Keeps the loaded result for checking and ignores the pictures. It takes no lock, so result may
// be read only after the worker has been joined.
class LoadedSink final : public search::DetailSink {
public:
    void ShowLoadingPicture() override {}
    void ShowCover(const Bytes&) override {}
    void DetailLoaded(const Text&, const search::DetailResult& loaded) override { result = loaded; }
    search::DetailResult result;
};

TEST_F(ApiXmlWireTest, TheDetailIsAskedAsEveryGenerationAnswersIt) {
    const search::ApiSource source = Source("old");
    // The id "a/1" goes out as a%2F1, which keeps its slash from looking like a path. The item
    // ends in "$m3u8", which is not the line's flag 线路一, and is cut off all the same.
    server_.Route(
        "/old/inc/api.php?ac=videolist&ids=a%2F1",
        Xml("<?xml version=\"1.0\" encoding=\"GBK\"?><rss><list><video><id>a/1</id><name>x</name>"_gbk
            "<pic>http://127.0.0.1:1/a.jpg</pic><dl><dd flag=\"线路一\">"_gbk
            "<![CDATA[第1集$http://v/1.m3u8$m3u8]]></dd></dl></video></list></rss>"_gbk));
    // Declared before the worker because the reports refer to it; it is then destroyed after the
    // worker.
    LoadedSink sink;
    search::DetailWorker worker;
    worker.Start(
        {source.name, search::ApiDetailAddress(source, "a/1"), {}, search::RowOrigin::ApiSource},
        [&sink](jobs::Report<search::DetailSink> report) { report(sink); });
    // The reports have run by the time this returns, so the sink can be read from here on.
    worker.Join();
    EXPECT_EQ(server_.OnlyRequest().target, "/old/inc/api.php?ac=videolist&ids=a%2F1");
    EXPECT_FALSE(sink.result.problem);
    ASSERT_EQ(sink.result.lines.size(), 1u);
    EXPECT_EQ(sink.result.lines[0].name, "线路一"_gbk);
    EXPECT_EQ(sink.result.lines[0].items,
              (std::vector<search::LineItem>{{"第1集"_gbk, "http://v/1.m3u8"}}));
}

}  // namespace
