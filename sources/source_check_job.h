#pragma once
// Checking every source that is on, for the source window: the search itself asks them
// once with a common word (as `lizhou-cli check` does), and each source's record comes
// back with its verdict as it answers. Qt-free; the window takes the reports on its thread
// (widgets::WindowJob).
#include "extract/text.h"
#include "jobs/report_to.h"
#include "search/search_worker.h"
#include "search/site_record.h"
#include "search/source_check.h"
#include "sources/sources_in_effect.h"

namespace sources {

class CheckSink {
public:
    virtual ~CheckSink() = default;
    virtual void SourceChecked(const search::SiteRecord& record, search::Verdict verdict) = 0;
    virtual void CheckEnded() = 0;
};

// One check: the sources that are on, asked with word as the search asks them.
struct CheckRequest {
    SourcesInEffect sources;
    Text word;
};

class SourceCheckJob final {
public:
    // Starts a check; one still running is stopped and left to end (not waited for).
    void Start(CheckRequest request, jobs::ReportTo<CheckSink> reportTo);
    // Ends the check at once: the pause wakes, the transfer in flight is aborted.
    void Stop() { search_.Stop(); }
    bool Running() const { return search_.Running(); }

private:
    search::SearchWorker search_;
};

}  // namespace sources
