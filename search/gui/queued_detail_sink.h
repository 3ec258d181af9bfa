#pragma once
// A DetailSink for detail workers that carries every report to the DetailPanel's side on
// the UI thread, in the order of the reports. The panel's generation check at delivery is
// the door: reports of a superseded selection change nothing.
#include <functional>

#include <QObject>

#include "search/detail_worker.h"

namespace search::gui {

class QueuedDetailSink final : public DetailSink {
public:
    // uiSink is used on context's thread only; context must outlive the workers.
    QueuedDetailSink(QObject* context, DetailSink* uiSink);

    void ShowLoadingPicture(std::uint64_t generation) override;
    void ShowCover(std::uint64_t generation, const Bytes& picture) override;
    void DetailLoaded(std::uint64_t generation, const Text& page, const DetailResult& result) override;

private:
    void Post(std::function<void(DetailSink&)> change);

    QObject* const context_;
    DetailSink* const uiSink_;
};

}  // namespace search::gui
