#pragma once
// The source health of lizhou.db (tables source_answer and source_play): each collection-API
// source's last kKeptPerSource answers and plays. Written through the RecordKeeper's store,
// one transaction per change, as every record is.
#include <SQLiteCpp/Database.h>

#include <cstdint>
#include <string_view>

#include "extract/text.h"
#include "history/record_store.h"
#include "search/site_record.h"
#include "search/source_health.h"

namespace history {

inline constexpr int kKeptPerSource = 20;

// The source's answer to one search: its time and failure kind (SiteRecord's).
bool RecordAnswer(RecordStore& store, const search::SiteRecord& record, std::int64_t at);
// An episode of the source played (true) or failed to play (false).
bool RecordPlay(RecordStore& store, const Text& source, bool played, std::int64_t at);

// Every source's record, summed up; empty when nothing is kept.
search::HealthBook ReadHealth(SQLite::Database& db);
search::HealthBook ReadHealth(const RecordStore& store);

}  // namespace history
