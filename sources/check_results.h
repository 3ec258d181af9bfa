#pragma once
// What the last check of the sources found, as the source window shows it: each source's
// verdict, status, rows, time and note, by name, in the order they answered.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "extract/text.h"
#include "search/site_record.h"
#include "search/source_check.h"
#include "sources/sources_in_effect.h"

namespace sources {

// The verdicts after which 停用失效 switches a source off: it did not answer or its answer
// is of no use (unreachable, timeout, unreadable, refused).
bool VerdictMeansFailed(search::Verdict verdict);

// The last check's answer of one source.
struct CheckLine {
    search::Verdict verdict = search::Verdict::Ok;
    std::string status;  // the HTTP status, or the failure's name when no answer came
    int rows = 0;
    long long ms = 0;
    Text statusWords;  // GBK: the HTTP status, or the failure in words ("连不上", "超时")
    Text note;  // GBK: a refusal's own message, why an answer is unreadable, ...; "" when fine
};

class CheckResults final {
public:
    void Clear() { lines_.clear(); }
    void Record(const search::SiteRecord& record, search::Verdict verdict);
    const CheckLine* Of(const Text& name) const;
    // The sources whose last verdict means failed, in the order they answered.
    std::vector<Text> FailedNames() const;
    std::size_t Count() const { return lines_.size(); }
    std::size_t CountOf(search::Verdict verdict) const;
    // How many sources a check of these sources asks: every site and API source that is on.
    static std::size_t Asked(const SourcesInEffect& sources);

private:
    std::vector<std::pair<Text, CheckLine>> lines_;
};

}  // namespace sources
