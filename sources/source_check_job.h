#pragma once
// Checking every source that is on, for the source window: the search itself asks them
// once with a common word (as `lizhou-cli check` does), and each source's record comes
// back with its verdict as it answers. Qt-free; the window hands the reports to its thread
// through its report door.
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/text.h"
#include "search/search_worker.h"
#include "search/site_record.h"
#include "sources/source_list.h"
#include "sources/sources_in_effect.h"

namespace sources {

class CheckSink {
public:
    virtual ~CheckSink() = default;
    virtual void SourceChecked(const search::SiteRecord& record, std::string_view verdict) = 0;
    virtual void CheckEnded() = 0;
};

using CheckReport = std::function<void(CheckSink&)>;
using CheckReportTo = std::function<void(CheckReport)>;

// The verdicts after which 停用失效 switches a source off: it did not answer or its answer
// is of no use ("unreachable", "timeout", "unreadable", "refused").
bool VerdictMeansFailed(std::string_view verdict);

// The last check's answer of each source, by name, as the source window shows it.
struct CheckLine {
    std::string verdict;  // "ok", "timeout", ...
    std::string status;   // the HTTP status, or the failure's name when no answer came
    int rows = 0;
    long long ms = 0;
    Text statusWords;  // GBK: the HTTP status, or the failure in words ("连不上", "超时")
    Text note;         // GBK: a refusal's own message, why an answer is unreadable, ...; "" when fine
};

class CheckResults final {
public:
    void Clear() { lines_.clear(); }
    void Record(const search::SiteRecord& record, std::string_view verdict);
    const CheckLine* Of(const Text& name) const;
    // The sources whose last verdict means failed, in the order they answered.
    std::vector<Text> FailedNames() const;
    std::size_t Count() const { return lines_.size(); }
    std::size_t CountOf(std::string_view verdict) const;
    // How many sources a check of these sources asks: every site and API source that is on.
    static std::size_t Asked(const SourcesInEffect& sources);

private:
    std::vector<std::pair<Text, CheckLine>> lines_;
};

class SourceCheckJob final {
public:
    SourceCheckJob() = default;
    ~SourceCheckJob();
    SourceCheckJob(const SourceCheckJob&) = delete;
    SourceCheckJob& operator=(const SourceCheckJob&) = delete;

    // Starts a check of the sources that are on, asked as the search asks them; a check
    // still running is stopped (its reports should already be shut out by the caller's
    // door) and let go without waiting for it.
    void Start(const SourcesInEffect& sources, CheckReportTo report, const Text& word);
    // Ends the check at once: the pause wakes, the transfer in flight is aborted.
    void Stop();
    bool Running() const;

private:
    std::unique_ptr<search::SearchWorker> worker_;
    std::vector<std::unique_ptr<search::SearchWorker>> stopped_;  // ending; dropped once ended
};

}  // namespace sources
