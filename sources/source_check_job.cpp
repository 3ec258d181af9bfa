/*
 * Runs a check as an ordinary search: Start hands search_ the request with a wrapping reporter,
 * and each report is replayed into a CheckTranslation, which passes on finished sites and the end
 * and drops rows and status.
 */
#include "sources/source_check_job.h"

#include <utility>

namespace sources {
namespace {

// The search's reports as the check's: a record becomes a verdict, the final message the end.
class CheckTranslation final : public search::WorkerSink {
public:
    explicit CheckTranslation(CheckSink& sink) : sink_(sink) {}
    void SetSearching(bool) override {}
    void ClearRows() override {}
    void SetStatus(const Text&) override {}
    void AppendRow(const search::ResultRow&) override {}
    void AppendRows(std::vector<search::ResultRow>) override {}
    void SiteDone(const search::SiteRecord& record) override {
        sink_.SourceChecked(record, search::Judge(record));
    }
    void ShowFinalMessage(const Text&) override { sink_.CheckEnded(); }

private:
    CheckSink& sink_;
};

}  // namespace

void SourceCheckJob::Start(CheckRequest request, jobs::ReportTo<CheckSink> reportTo) {
    search_.Start({request.sources.roots, std::move(request.sources.more), std::move(request.word)},
                  [report = std::move(reportTo)](jobs::Report<search::WorkerSink> searchReport) {
                      report([searchReport = std::move(searchReport)](CheckSink& sink) {
                          // Built anew for each report, which loses nothing as it keeps no state
                          // between them. It refers to sink, so it must not outlive this call.
                          CheckTranslation translation(sink);
                          searchReport(translation);
                      });
                  });
}

}  // namespace sources
