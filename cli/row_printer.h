#pragma once
// The sink through which `search` and `list` run the real workers: each row is printed
// as it is found (tab-separated or one JSON object a line), status texts go to stderr,
// the final message follows the rows; with --json one object per site comes after it.
// Output is UTF-8.
#include <iosfwd>
#include <mutex>
#include <vector>

#include "search/title_groups.h"
#include "search/worker_sink.h"

namespace cli {

class RowPrinter final : public search::WorkerSink {
public:
    RowPrinter(std::ostream& out, std::ostream& err, bool json);

    void SetSearching(bool searching) override;
    void ClearRows() override;
    void SetStatus(const Text& status) override;
    void AppendRow(const search::ResultRow& row) override;
    void SiteDone(const search::SiteRecord& record) override;
    void ShowFinalMessage(const Text& word) override;

private:
    std::mutex mutex_;
    std::ostream& out_;
    std::ostream& err_;
    const bool json_;
    int rows_ = 0;
    std::vector<search::SiteRecord> records_;
    // A collection-API row's JSON object names its title group ("group": N, from 1), the
    // row the window shows it in.
    search::TitleGroups groups_;
};

// A JSON string literal (quotes included) of UTF-8 text.
std::string JsonString(std::string_view utf8);

// {"site": ..., "status": ..., "failure": ..., "incomplete": ..., "rows": ..., "ms": ...}, with
// "message": ... after them when a refusing source said why.
std::string SiteRecordJson(const search::SiteRecord& record);

}  // namespace cli
