/*
 * Records how sources answer and play through the keeper and hands the resulting health book to a
 * callback. Both writers post their job first and then call Read, so the book that comes back
 * includes the new result. The book is read inside the keeper's job, and the callback runs in a
 * step posted back from it.
 */
#include "history/gui/source_health_link.h"

#include <chrono>

#include "history/source_health_store.h"

namespace history::gui {

SourceHealthLink::SourceHealthLink(RecordKeeper& keeper, Got got, QObject* parent)
    : QObject(parent), keeper_(keeper), got_(std::move(got)) {}

std::int64_t SourceHealthLink::Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

void SourceHealthLink::Read() {
    keeper_.Post([post = post_, this](RecordStore& store) {
        post([this, book = ReadHealth(store)] {
            if (got_) got_(book);
        });
    });
}

void SourceHealthLink::Answered(const search::SiteRecord& record) {
    // The time is taken now, not when the job runs, so a wait in the queue does not shift it.
    keeper_.Post([record, at = Now()](RecordStore& store) { RecordAnswer(store, record, at); });
    Read();
}

void SourceHealthLink::Played(const Text& source, bool played) {
    keeper_.Post([source, played, at = Now()](RecordStore& store) {
        RecordPlay(store, source, played, at);
    });
    Read();
}

}  // namespace history::gui
