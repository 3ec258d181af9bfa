/*
 * Turns a source's raw answer and its verdict into the line shown for it, and keeps those lines by
 * source name. Record replaces the line already held under a name or appends a new one, so there
 * is one line per name, in the order of first answers. The lookups and counts scan that list.
 */
#include "sources/check_results.h"

#include <algorithm>

#include "extract/gbk_literal.h"
#include "web/fetch_outcome.h"
#include "web/outcome_words.h"

namespace sources {
namespace {

// A refused connection and a silent server call for different remedies.
Text NoAnswerHint(web::FetchFailure failure) {
    switch (failure) {
        case web::FetchFailure::Connect:
            return "：连接被拒绝或主机不可达，地址或端口可能不对"_gbk;
        case web::FetchFailure::Timeout:
            return "：服务器一直没有回应"_gbk;
        case web::FetchFailure::Resolve:
            return "：域名解析失败"_gbk;
        default:
            return {};
    }
}

// What a person reads beside the verdict: the source's own words, or why its answer is of
// no use.
Text NoteOf(const search::SiteRecord& record) {
    // The tests run in order and the first match wins: a 503 also marked incomplete is noted only
    // as HTTP 503.
    if (record.status == 0) return web::FailureWords(record.failure) + NoAnswerHint(record.failure);
    if (record.status >= 400) return "服务器回答 HTTP "_gbk + std::to_string(record.status);
    if (record.refused)
        return record.message.empty() ? "拒绝了搜索，没有说明原因"_gbk
                                      : "拒绝："_gbk + record.message;
    if (record.unreadable) return record.unreadableWhy;
    if (record.incomplete) return "内容不完整"_gbk;
    return {};
}

}  // namespace

bool VerdictMeansFailed(search::Verdict verdict) {
    using search::Verdict;
    // Empty and HttpError are left out, so sources with those verdicts do not appear in
    // FailedNames.
    return verdict == Verdict::Unreachable || verdict == Verdict::Timeout ||
           verdict == Verdict::Unreadable || verdict == Verdict::Refused;
}

std::size_t CheckResults::Asked(const SourcesInEffect& sources) {
    // Roots without an address do not count: three roots, one of them empty, and two API sources
    // give 4.
    return static_cast<std::size_t>(std::count_if(sources.roots.begin(), sources.roots.end(),
                                                  [](const Text& root) { return !root.empty(); })) +
           sources.more.apiSources.size();
}

void CheckResults::Record(const search::SiteRecord& record, search::Verdict verdict) {
    // Filled by position, so the order here must match the fields of CheckLine.
    CheckLine line{
        verdict,
        record.status > 0 ? std::to_string(record.status)
                          : std::string(web::FailureName(record.failure)),
        record.rows,
        record.ms,
        record.status > 0 ? std::to_string(record.status) : web::FailureWords(record.failure),
        NoteOf(record)};
    for (auto& [name, known] : lines_)
        if (name == record.site) {
            known = std::move(line);
            return;
        }
    lines_.emplace_back(record.site, std::move(line));
}

const CheckLine* CheckResults::Of(const Text& name) const {
    // The pointer leads into lines_, so a later Record or Clear can make it invalid.
    for (const auto& [known, line] : lines_)
        if (known == name) return &line;
    return nullptr;
}

std::vector<Text> CheckResults::FailedNames() const {
    std::vector<Text> names;
    for (const auto& [name, line] : lines_)
        if (VerdictMeansFailed(line.verdict)) names.push_back(name);
    return names;
}

std::size_t CheckResults::CountOf(search::Verdict verdict) const {
    return static_cast<std::size_t>(
        std::count_if(lines_.begin(), lines_.end(),
                      [verdict](const auto& entry) { return entry.second.verdict == verdict; }));
}

}  // namespace sources
