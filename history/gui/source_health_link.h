#pragma once
// The window side of the source health: what the search and the player learn of each
// collection-API source goes to lizhou.db through the one RecordKeeper, and the sources'
// records come back read on the keeper's thread, so the window never waits for the disk.
#include <QObject>
#include <cstdint>
#include <functional>

#include "history/record_keeper.h"
#include "search/site_record.h"
#include "search/source_health.h"
#include "widgets/report_door.h"

namespace history::gui {

class SourceHealthLink final : public QObject {
    Q_OBJECT
public:
    using Got = std::function<void(const search::HealthBook&)>;
    // got runs on this object's thread with every source's record, after each read.
    SourceHealthLink(RecordKeeper& keeper, Got got, QObject* parent = nullptr);

    // Reads the records (after every change posted before) and hands them to got.
    void Read();
    // A source's answer to a search; the records are read again after it.
    void Answered(const search::SiteRecord& record);
    // An episode of the source played or failed to play; read again after it.
    void Played(const Text& source, bool played);

private:
    static std::int64_t Now();

    RecordKeeper& keeper_;
    const Got got_;
    widgets::ReportDoor door_{this};
    widgets::ReportPoster post_ = door_.Open();
};

}  // namespace history::gui
