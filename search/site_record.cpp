/*
 * Runs a page request under a stopwatch and turns its outcome into a SiteRecord, then words such
 * records for display. Site pages and API answers share the same timing code and differ in the
 * fetch passed in and the page type it returns. Row counts and the refused and unreadable marks
 * stay at their defaults here, to be filled in by whoever reads the page.
 */
#include "search/site_record.h"

#include <chrono>

#include "extract/gbk_literal.h"

namespace search {

namespace {

template <typename Fetch>
auto Timed(web::PageRequest& request, const Text& siteName, Fetch fetch) {
    // A steady clock never runs backwards, so a change of the system time cannot distort the
    // duration.
    const auto start = std::chrono::steady_clock::now();
    // The fetch has to run before the lines below, which read the outcome it leaves in request.
    Recorded<decltype(fetch(request))> fetched{fetch(request), {}};
    const auto elapsed = std::chrono::steady_clock::now() - start;
    fetched.record.site = siteName;
    fetched.record.status = request.outcome.status;
    fetched.record.failure = request.outcome.failure;
    fetched.record.incomplete = request.outcome.incomplete;
    fetched.record.ms = std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
    return fetched;
}

}  // namespace

SitePage FetchRecorded(web::PageRequest& request, const Text& siteName) {
    return Timed(request, siteName, [](web::PageRequest& r) { return web::FetchSubject(r); });
}

ApiPage FetchRecordedAnswer(web::PageRequest& request, const Text& sourceName) {
    ApiPage fetched = Timed(request, sourceName, [](web::PageRequest& r) {
        web::FetchPage(r);
        // The bytes are moved out, not copied, so request.bodyBytes must not be read after this.
        return std::move(r.bodyBytes);
    });
    fetched.record.origin = RowOrigin::ApiSource;
    return fetched;
}

}  // namespace search

namespace search {

// A fetch failure outranks what the body said: a record with both a failure and refused set shows
// the failure's name.
std::string_view FailureKind(const SiteRecord& record) {
    if (record.failure != web::FetchFailure::None) return web::FailureName(record.failure);
    if (record.refused) return "refused";
    if (record.unreadable) return "unreadable";
    return web::FailureName(record.failure);
}

Text DescribeRecord(const SiteRecord& record) {
    // Status 0 means no answer came, so the failure's name stands in for it, and the notes below
    // are skipped because they describe an answer's body.
    Text answer = record.status > 0
                      ? "HTTP " + std::to_string(record.status)
                      : "无应答（"_gbk + Text(web::FailureName(record.failure)) + "）"_gbk;
    if (record.status > 0 && record.incomplete)
        answer += "，不完整（"_gbk + Text(web::FailureName(record.failure)) + "）"_gbk;
    // Refused is tested before unreadable, so at most one of these two notes appears; the
    // incomplete note can stand before either.
    if (record.status > 0 && record.refused)
        answer += "，来源拒绝了搜索"_gbk +
                  (record.message.empty() ? Text() : "（"_gbk + record.message + "）"_gbk);
    else if (record.status > 0 && record.unreadable)
        answer += "，答复不是预期的 JSON 或 XML"_gbk;
    return record.site + "："_gbk + answer + "，"_gbk + std::to_string(record.rows) + " 行，"_gbk +
           std::to_string(record.ms) + " 毫秒"_gbk;
}

}  // namespace search
