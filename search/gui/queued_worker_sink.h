#pragma once
// A WorkerSink for worker threads that carries every call to a sink living on the UI
// thread, in the order of the calls. At delivery a call is dropped when `accepts` says
// the worker is no longer current (stopped or superseded).
#include <functional>
#include <memory>
#include <mutex>

#include <QObject>

#include "search/worker_sink.h"

namespace search::gui {

// The search box's text, readable from any thread.
class SharedText final {
public:
    void Set(Text text);
    Text Get() const;

private:
    mutable std::mutex mutex_;
    Text text_;
};

class QueuedWorkerSink final : public WorkerSink {
public:
    // uiSink and accepts are used on context's thread only. context must outlive the
    // worker (the owner joins its workers before it goes).
    QueuedWorkerSink(QObject* context, WorkerSink* uiSink, std::function<bool()> accepts,
                     std::shared_ptr<const SharedText> word);

    void SetSearchCaption(const Text& caption) override;
    void ClearRows() override;
    void SetStatus(const Text& status) override;
    void AppendRow(const ResultRow& row) override;
    Text CurrentWord() override;
    void ShowFinalMessage() override;

private:
    void Post(std::function<void(WorkerSink&)> change);

    QObject* const context_;
    WorkerSink* const uiSink_;
    const std::function<bool()> accepts_;
    const std::shared_ptr<const SharedText> word_;
};

}  // namespace search::gui
