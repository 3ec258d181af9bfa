/*
 * Logs how each source answered and whether its plays worked, and condenses the log into a
 * HealthBook. Each recording adds one row and trims that source's older ones in the same
 * transaction, through RecordStore::Change, so the tables stay bounded per source. ReadHealth
 * collects the rows by source and has search::Summarise judge them.
 */
#include "history/source_health_store.h"

#include <SQLiteCpp/Exception.h>
#include <SQLiteCpp/Statement.h>

#include <map>
#include <vector>

#include "web/encoding.h"

namespace history {
namespace {

// Keeps the newest kKeptPerSource rows of the source in table.
void Bound(SQLite::Database& db, const std::string& table, const std::string& source) {
    // Newest means the highest id, not the latest time. The row just added counts: if three were
    // kept, adding id 4 to 1, 2 and 3 would remove 1. table is joined into the SQL because a table
    // name cannot be bound, so it must be a fixed name.
    SQLite::Statement trim(db, "DELETE FROM " + table +
                                   " WHERE source = ?1 AND id NOT IN (SELECT id FROM " + table +
                                   " WHERE source = ?1 ORDER BY id DESC LIMIT ?2)");
    trim.bind(1, source);
    trim.bind(2, kKeptPerSource);
    trim.exec();
}

}  // namespace

bool RecordAnswer(RecordStore& store, const search::SiteRecord& record, std::int64_t at) {
    return store.Change([&](SQLite::Database& db) {
        const std::string source = web::TextToUtf8(record.site);
        SQLite::Statement add(db,
                              "INSERT INTO source_answer (source, answered_at, ms, failure, rows) "
                              "VALUES (?, ?, ?, ?, ?)");
        add.bind(1, source);
        add.bind(2, at);
        add.bind(3, static_cast<std::int64_t>(record.ms));
        // A read answer is "none"; a refusal or an unreadable one is a failure of its own.
        add.bind(4, search::AnsweredWell(record) ? std::string("none")
                                                 : std::string(search::FailureKind(record)));
        add.bind(5, record.rows);
        add.exec();
        Bound(db, "source_answer", source);
    });
}

bool RecordPlay(RecordStore& store, const Text& source, bool played, std::int64_t at) {
    return store.Change([&](SQLite::Database& db) {
        const std::string name = web::TextToUtf8(source);
        SQLite::Statement add(
            db, "INSERT INTO source_play (source, played_at, played) VALUES (?, ?, ?)");
        add.bind(1, name);
        add.bind(2, at);
        add.bind(3, played ? 1 : 0);
        add.exec();
        Bound(db, "source_play", name);
    });
}

search::HealthBook ReadHealth(SQLite::Database& db) {
    std::map<Text, std::vector<search::AnswerMark>> answers;
    std::map<Text, std::vector<bool>> plays;
    try {
        // In order of id, so each source's marks reach Summarise oldest first. The word "none"
        // compared below is the one RecordAnswer writes for a good answer.
        SQLite::Statement read(db, "SELECT source, ms, failure FROM source_answer ORDER BY id");
        while (read.executeStep())
            answers[web::Utf8ToText(read.getColumn(0).getString())].push_back(
                {read.getColumn(1).getInt64(), read.getColumn(2).getString() == "none"});
        SQLite::Statement played(db, "SELECT source, played FROM source_play ORDER BY id");
        while (played.executeStep())
            plays[web::Utf8ToText(played.getColumn(0).getString())].push_back(
                played.getColumn(1).getInt() != 0);
    } catch (const SQLite::Exception&) {
        // Answers already read are dropped too if the plays fail, so the book is never built from
        // half the data.
        return {};  // a database without the tables (or unreadable) knows no source
    }
    search::HealthBook book;
    // plays[source] adds an empty list for a source that was never played. The loop below meets
    // these too, and its contains test keeps it from overwriting their summaries; it adds only
    // sources with plays and no answers.
    for (const auto& [source, marks] : answers)
        book[source] = search::Summarise(marks, plays[source]);
    for (const auto& [source, marks] : plays)
        if (!book.contains(source)) book[source] = search::Summarise({}, marks);
    return book;
}

search::HealthBook ReadHealth(const RecordStore& store) {
    SQLite::Database* db = store.Database();
    return db ? ReadHealth(*db) : search::HealthBook{};
}

}  // namespace history
