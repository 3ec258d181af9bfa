/*
 * Carries a worker's reports to the UI thread: each reporting method copies what it was given into
 * a closure, and Post queues that closure on the context object's thread, where the accepts check
 * decides whether it reaches the UI sink. Reading the word needs no queue, since SharedText guards
 * it with a mutex.
 */
#include "search/gui/queued_worker_sink.h"

#include <QMetaObject>

namespace search::gui {

void SharedText::Set(Text text) {
    std::lock_guard lock(mutex_);
    text_ = std::move(text);
}

// Returns a copy made under the lock; a reference would let the caller read while Set replaces the
// text.
Text SharedText::Get() const {
    std::lock_guard lock(mutex_);
    return text_;
}

QueuedWorkerSink::QueuedWorkerSink(QObject* context, WorkerSink* uiSink,
                                   std::function<bool()> accepts,
                                   std::shared_ptr<const SharedText> word)
    : context_(context), uiSink_(uiSink), accepts_(std::move(accepts)), word_(std::move(word)) {}

void QueuedWorkerSink::Post(std::function<void(WorkerSink&)> change) {
    // Queued calls from one thread to one receiver keep their order.
    QMetaObject::invokeMethod(
        context_,
        [uiSink = uiSink_, accepts = accepts_, change = std::move(change)] {
            // Asked at delivery, so a report queued before a stop is still dropped once accepts
            // turns false.
            if (accepts()) change(*uiSink);
        },
        Qt::QueuedConnection);
}

void QueuedWorkerSink::SetSearchCaption(const Text& caption) {
    Post([caption](WorkerSink& sink) { sink.SetSearchCaption(caption); });
}

void QueuedWorkerSink::ClearRows() {
    Post([](WorkerSink& sink) { sink.ClearRows(); });
}

void QueuedWorkerSink::SetStatus(const Text& status) {
    Post([status](WorkerSink& sink) { sink.SetStatus(status); });
}

void QueuedWorkerSink::AppendRow(const ResultRow& row) {
    Post([row](WorkerSink& sink) { sink.AppendRow(row); });
}

Text QueuedWorkerSink::CurrentWord() {
    return word_->Get();
}

void QueuedWorkerSink::ShowFinalMessage() {
    // The row count and the word are read at delivery, on the UI thread.
    Post([](WorkerSink& sink) { sink.ShowFinalMessage(); });
}

}  // namespace search::gui
