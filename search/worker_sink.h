#pragma once
// What the search and listing workers tell the window, in the order they tell it (each
// report a call on the sink, carried by a jobs::ReportTo: to the window's thread through its
// report door, or at once for the command line and the tests).
#include <memory>
#include <vector>

#include "extract/text.h"
#include "jobs/report_to.h"
#include "search/row_origin.h"
#include "search/site_record.h"

namespace search {

// One row of the result list. 序号 is the row's position in the list, given by the list.
struct ResultRow {
    Text title;     // 名称
    Text site;      // 来源: the site's name
    Text address;   // 地址: detail page address
    Text category;  // 类别
    Text updated;   // 更新时间
    RowOrigin origin = RowOrigin::Site;
    Text year{};  // vod_year of an API hit; "" when not given
};

class WorkerSink {
public:
    virtual ~WorkerSink() = default;
    // The search runs (true, its first report) or has ended (false, its last one).
    virtual void SetSearching(bool searching) = 0;
    virtual void ClearRows() = 0;
    virtual void SetStatus(const Text& status) = 0;
    virtual void AppendRow(const ResultRow& row) = 0;
    // Rows that came together (an API source's answer): shown as one batch where the sink
    // can, which may keep them (moved, not copied); by default one by one.
    virtual void AppendRows(std::vector<ResultRow> rows) {
        for (const ResultRow& row : rows) AppendRow(row);
    }
    // One site (or category page) is done: what it answered, its rows and its time.
    virtual void SiteDone(const SiteRecord& record) = 0;
    // The worker is done: show FinalMessage(rows now in the list, word), word being the
    // search word as the worker read it last.
    virtual void ShowFinalMessage(const Text& word) = 0;
};

// Runs every report at once, on the worker's own thread (the command line, the tests).
inline jobs::ReportTo<WorkerSink> ReportDirectly(std::shared_ptr<WorkerSink> sink) {
    return jobs::ReportDirectly(std::move(sink));
}

// "资源已全部加载完毕！总共加载了" N "个与【" word "】有关的资源。", or the no-word form.
Text FinalMessage(int rowCount, const Text& word);

}  // namespace search
