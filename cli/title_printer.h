#pragma once
// `search --titles`: the search's rows as the window lists them, one line per row once
// every source has answered: a site's row alone, a collection-API title with all its
// sources, best first. Output UTF-8; status texts and the final message go to stderr.
#include <iosfwd>
#include <map>
#include <mutex>
#include <variant>
#include <vector>

#include "search/source_health.h"
#include "search/title_groups.h"
#include "search/worker_sink.h"

namespace cli {

class TitlePrinter final : public search::WorkerSink {
public:
    TitlePrinter(std::ostream& out, std::ostream& err, search::HealthBook health);

    void SetSearching(bool) override {}
    void ClearRows() override;
    void SetStatus(const Text& status) override;
    void AppendRow(const search::ResultRow& row) override;
    void SiteDone(const search::SiteRecord& record) override;
    // Prints every line: 名称<TAB>类别<TAB>年份<TAB>来源数<TAB>来源1、来源2、…
    void ShowFinalMessage(const Text& word) override;

private:
    std::mutex mutex_;
    std::ostream& out_;
    std::ostream& err_;
    const search::HealthBook health_;
    search::TitleGroups groups_;
    // The list in order: a site's row, or the index of a title group (at its first hit).
    std::vector<std::variant<search::ResultRow, std::size_t>> list_;
    std::map<Text, long long> answerMs_;
};

// The sources of group in the order the details offer them, joined by "、" (GBK).
Text SourcesInOrder(const search::TitleGroup& group, const search::HealthBook& health,
                    const std::map<Text, long long>& answerMs);

}  // namespace cli
