/*
 * Passes detail reports on to a sink as queued calls that run in the thread of the context object.
 * Each method wraps its arguments in a function and gives it to Post, with the generation number
 * handed on unchanged.
 */
#include "search/gui/queued_detail_sink.h"

#include <QMetaObject>

namespace search::gui {

QueuedDetailSink::QueuedDetailSink(QObject* context, DetailSink* uiSink)
    : context_(context), uiSink_(uiSink) {}

// The queued call holds the sink pointer and not this object, so the sink must live as long as the
// context does.
void QueuedDetailSink::Post(std::function<void(DetailSink&)> change) {
    // Queued calls from one thread to one receiver keep their order; they are dropped
    // with the receiver.
    QMetaObject::invokeMethod(
        context_, [uiSink = uiSink_, change = std::move(change)] { change(*uiSink); },
        Qt::QueuedConnection);
}

void QueuedDetailSink::ShowLoadingPicture(std::uint64_t generation) {
    Post([generation](DetailSink& sink) { sink.ShowLoadingPicture(generation); });
}

// The picture is captured by value, because the caller's reference may be gone when the call runs.
void QueuedDetailSink::ShowCover(std::uint64_t generation, const Bytes& picture) {
    Post([generation, picture](DetailSink& sink) { sink.ShowCover(generation, picture); });
}

void QueuedDetailSink::DetailLoaded(std::uint64_t generation, const Text& page,
                                    const DetailResult& result) {
    Post([generation, page, result](DetailSink& sink) { sink.DetailLoaded(generation, page, result); });
}

}  // namespace search::gui
