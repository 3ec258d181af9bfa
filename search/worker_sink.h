#pragma once
// What the search and listing workers tell the window, in the order they tell it.
// Called on the worker's own thread: an implementation carries each call to its UI
// thread in order, and drops everything a stopped worker still sends.
#include "extract/text.h"

namespace search {

// One row of the result list. 序号 is the row's position in the list, given by the list.
struct ResultRow {
    Text title;     // 名称
    Text site;      // 来源 (hidden): the site's name
    Text address;   // 地址 (hidden): detail page address
    Text category;  // 类别
    Text updated;   // 更新时间
};

class WorkerSink {
public:
    virtual ~WorkerSink() = default;
    virtual void SetSearchCaption(const Text& caption) = 0;
    virtual void ClearRows() = 0;
    virtual void SetStatus(const Text& status) = 0;
    virtual void AppendRow(const ResultRow& row) = 0;
    // The search box's text as it is now; safe to call from the worker's thread.
    virtual Text CurrentWord() = 0;
    // The worker is done: show FinalMessage(rows now in the list, CurrentWord()).
    virtual void ShowFinalMessage() = 0;
};

// "资源已全部加载完毕！总共加载了" N "个与【" word "】有关的资源。", or the no-word form.
Text FinalMessage(int rowCount, const Text& word);

}  // namespace search
