// The printing sink of lizhou-cli: row lines, JSON escaping, statuses and the final line.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/row_printer.h"
#include "extract/gbk_literal.h"
#include "web/encoding.h"

namespace {

// The printer writes UTF-8 while the literals here are GBK, so expected output has to pass through
// this before it can be compared.
std::string U(const Text& gbk) { return web::TextToUtf8(gbk); }

TEST(JsonString, EscapesQuotesBackslashesAndControlCharacters) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\dir", "\"C:\\\\dir\""},
        {"a\tb\r\nc", "\"a\\tb\\r\\nc\""},
        {std::string("x\x01y\x1f", 4), "\"x\\u0001y\\u001f\""},
        {U("山海情"_gbk), "\"" + U("山海情"_gbk) + "\""},
        {"", "\"\""},
    };
    for (const auto& c : cases) EXPECT_EQ(cli::JsonString(c.in), c.out) << c.in;
}

// Both forms get the same calls, so they differ only in how a row and the final message are
// written.
TEST(RowPrinter, PrintsRowsNumberedOverTheListAndTheFinalMessage) {
    struct Case {
        bool json;
        Text word;
        std::string expected;
    };
    // The quotes in the title and the backslash ending the address would break a JSON line if left
    // raw; the plain form prints them as they are.
    const search::ResultRow first{"山海\"情\""_gbk, "花园影视"_gbk, "http://a/1?x=\\", "国产剧"_gbk,
                                  "2026-12-01"};
    const search::ResultRow second{"长安"_gbk, "极速云"_gbk, "http://b/2", "电影"_gbk,
                                   "2026-12-02"};
    // The word also chooses the final wording: 山海 is named in the message, while an empty word
    // leaves that part out.
    const Case cases[] = {
        {false, "山海"_gbk,
         U("1\t山海\"情\"\t花园影视\thttp://a/1?x=\\\t国产剧\t2026-12-01\n"_gbk
           "2\t长安\t极速云\thttp://b/2\t电影\t2026-12-02\n"_gbk
           "资源已全部加载完毕！总共加载了2个与【山海】有关的资源。\n"_gbk)},
        {true, "",
         U("{\"index\": 1, \"title\": \"山海\\\"情\\\"\", \"site\": \"花园影视\", \"address\": \"http://a/1?x=\\\\\", "_gbk
           "\"category\": \"国产剧\", \"updated\": \"2026-12-01\"}\n"_gbk
           "{\"index\": 2, \"title\": \"长安\", \"site\": \"极速云\", \"address\": \"http://b/2\", "_gbk
           "\"category\": \"电影\", \"updated\": \"2026-12-02\"}\n"_gbk
           "{\"message\": \"资源已全部加载完毕！总共加载了2个资源。\"}\n"_gbk)},
    };
    for (const auto& c : cases) {
        std::ostringstream out, err;
        cli::RowPrinter printer(out, err, c.json);
        printer.SetSearching(true);
        printer.AppendRow(second);  // dropped with the list by ClearRows
        printer.ClearRows();
        // An empty status must print nothing: the error stream is expected to hold only the line
        // of the next status.
        printer.SetStatus("");
        printer.SetStatus("花园影视资源正在加载中..."_gbk);
        printer.AppendRow(first);
        printer.AppendRow(second);
        printer.ShowFinalMessage(c.word);
        const auto text = out.str();
        // Rows are printed at once, so the row cleared above still stands as the first output line
        // and is cut off here. The numbering and the total start again after ClearRows, hence rows
        // 1 and 2 and a total of 2, not 3.
        EXPECT_EQ(text.substr(text.find('\n') + 1), c.expected) << "json " << c.json;
        EXPECT_EQ(err.str(), U("花园影视资源正在加载中...\n"_gbk));
    }
}

// An API source's record, as the search leaves it: order is its place in search order.
search::SiteRecord ApiRecord(const Text& name, bool refused, bool unreadable, const Text& message,
                             int order) {
    search::SiteRecord record{name, 200, web::FetchFailure::None, false, 0, 40};
    // The failure stays None in these records, so the printed word comes from the flags. With both
    // set, "refused" wins over "unreadable".
    record.refused = refused;
    record.unreadable = unreadable;
    record.message = message;
    record.order = order;
    return record;
}

TEST(RowPrinter, JsonListsEverySitesRecordAfterTheMessageInSearchOrder) {
    struct Case {
        search::SiteRecord record;
        std::string json;
    };
    // The API sources are done as they answer: the last two came in reverse order.
    const Case cases[] = {
        {{"花园影视"_gbk, 200, web::FetchFailure::None, false, 2, 315},
         U("{\"site\": \"花园影视\", \"status\": 200, \"failure\": \"none\", \"incomplete\": false, "_gbk
           "\"rows\": 2, \"ms\": 315}")},
        {{"极速云"_gbk, 0, web::FetchFailure::Timeout, false, 0, 30001},
         U("{\"site\": \"极速云\", \"status\": 0, \"failure\": \"timeout\", \"incomplete\": false, "_gbk
           "\"rows\": 0, \"ms\": 30001}")},
        {{"速度牛"_gbk, 200, web::FetchFailure::Receive, true, 1, 12},
         U("{\"site\": \"速度牛\", \"status\": 200, \"failure\": \"receive\", \"incomplete\": true, "_gbk
           "\"rows\": 1, \"ms\": 12}")},
        {ApiRecord("拒源"_gbk, true, true, "Current API forbids \"keyword\" search", 4),
         U("{\"site\": \"拒源\", \"status\": 200, \"failure\": \"refused\", \"incomplete\": false, "_gbk
           "\"rows\": 0, \"ms\": 40, \"message\": \"Current API forbids \\\"keyword\\\" "
           "search\"}")},
        {ApiRecord("坏源"_gbk, false, true, "", 3),
         U("{\"site\": \"坏源\", \"status\": 200, \"failure\": \"unreadable\", \"incomplete\": false, "_gbk
           "\"rows\": 0, \"ms\": 40}")},
    };
    for (const bool json : {true, false}) {
        std::ostringstream out, err;
        cli::RowPrinter printer(out, err, json);
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            search::SiteRecord record = cases[i].record;
            // The first three take their place in the array as order; the last two keep the 4 and
            // 3 given above.
            if (i < 3) record.order = static_cast<int>(i);
            printer.SiteDone(record);
        }
        // The records were handed over before this call, yet are expected after the message, so
        // the printer has to hold them until now. The total is 0 although the records count rows 2
        // and 1: only appended rows are counted.
        printer.ShowFinalMessage("");
        std::string expected = U("资源已全部加载完毕！总共加载了0个资源。"_gbk);
        if (json) {
            expected = "{\"message\": \"" + expected + "\"}\n";
            // Indexes into cases sorted by order: case 4 has order 3 and so precedes case 3 with
            // order 4.
            for (const std::size_t i : {0, 1, 2, 4, 3}) expected += cases[i].json + "\n";
        } else {
            expected += "\n";  // the plain form prints no records
        }
        EXPECT_EQ(out.str(), expected) << "json " << json;
    }
}

}  // namespace
