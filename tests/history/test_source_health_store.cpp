// The source health kept in lizhou.db: answers and plays per source, bounded, read back as
// the records that order a title's sources.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "history/database.h"
#include "history/history_fixture.h"
#include "history/record_store.h"
#include "history/source_health_store.h"

namespace {

using historytest::DatabaseFolder;

// The defaults describe a good answer: status 200, no failure, three rows. A test overrides only
// what makes its answer a bad one, as the timeout below does with status 0 and a failure kind.
search::SiteRecord Answer(const Text& source, long long ms, long status = 200,
                          web::FetchFailure failure = web::FetchFailure::None) {
    search::SiteRecord record;
    record.site = source;
    record.ms = ms;
    record.status = status;
    record.failure = failure;
    record.rows = 3;
    return record;
}

// The opened database is moved into the store, so the store alone holds it, and the end of a
// test's block ends that opening.
history::RecordStore OpenStore(const std::filesystem::path& file) {
    history::OpenedDatabase opened = history::OpenForWriting(file);
    return history::RecordStore(std::move(opened.db), file);
}

class SourceHealthStore : public DatabaseFolder {};

TEST_F(SourceHealthStore, AnswersAndPlaysAreKeptPerSourceAndReadBack) {
    {
        history::RecordStore store = OpenStore(file);
        // Stored out of order: sorted they are 100, 200, 300, so the median expected below is 200,
        // while the middle one as stored is 100.
        for (const long long ms : {300, 100, 200})
            ASSERT_TRUE(history::RecordAnswer(store, Answer("快源"_gbk, ms), 1));
        ASSERT_TRUE(history::RecordAnswer(
            store, Answer("慢源"_gbk, 30000, 0, web::FetchFailure::Timeout), 2));
        // Status 200 and no fetch failure: only the refused flag keeps this one from counting as
        // answered.
        search::SiteRecord refused = Answer("慢源"_gbk, 80);
        refused.refused = true;
        ASSERT_TRUE(history::RecordAnswer(store, refused, 3));
        ASSERT_TRUE(history::RecordPlay(store, "快源"_gbk, true, 4));
        ASSERT_TRUE(history::RecordPlay(store, "慢源"_gbk, false, 5));
    }
    // Read back from another opening: it is in the file.
    history::RecordStore again = OpenStore(file);
    const search::HealthBook book = history::ReadHealth(again);
    ASSERT_EQ(book.size(), 2u);
    const search::SourceHealth& quick = book.at("快源"_gbk);
    EXPECT_EQ(quick.asked, 3);
    EXPECT_EQ(quick.answered, 3);
    EXPECT_EQ(quick.medianMs, 200);
    EXPECT_EQ(quick.slowestMs, 300);
    EXPECT_EQ(quick.played, 1);
    const search::SourceHealth& slow = book.at("慢源"_gbk);
    // The failed play is counted in failedPlays alone; asked stays at the two answers.
    EXPECT_EQ(slow.asked, 2);
    EXPECT_EQ(slow.answered, 0);  // a timeout and a refusal
    EXPECT_EQ(slow.failedPlays, 1);
}

TEST_F(SourceHealthStore, EachSourceKeepsOnlyItsNewestAnswers) {
    history::RecordStore store = OpenStore(file);
    // The first 15 answers take 9000 ms and the following kKeptPerSource take 100 ms, so the bound
    // has to drop exactly the slow ones. A single slow one kept would make slowestMs 9000.
    for (int i = 0; i < history::kKeptPerSource + 15; ++i)
        ASSERT_TRUE(history::RecordAnswer(store, Answer("甲"_gbk, i < 15 ? 9000 : 100), i));
    ASSERT_TRUE(history::RecordAnswer(store, Answer("乙"_gbk, 50), 99));
    const search::HealthBook book = history::ReadHealth(store);
    EXPECT_EQ(book.at("甲"_gbk).asked, history::kKeptPerSource);
    // The slow answers were the oldest: all gone.
    EXPECT_EQ(book.at("甲"_gbk).slowestMs, 100);
    // The bound is per source: the answer of 乙 neither pushes out one of 甲 nor is dropped for
    // them.
    EXPECT_EQ(book.at("乙"_gbk).asked, 1);
}

TEST_F(SourceHealthStore, ADatabaseOfTheVersionBeforeGetsTheTables) {
    {
        // Opened directly, since OpenForWriting would bring the file up to the current version.
        // The block closes this handle before the store opens the same file.
        SQLite::Database old(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        history::Migrate(old, history::SchemaVersion() - 1);
        EXPECT_TRUE(history::ReadHealth(old).empty());  // no tables yet: no record, no failure
    }
    history::RecordStore store = OpenStore(file);
    ASSERT_TRUE(history::RecordPlay(store, "甲"_gbk, true, 1));
    EXPECT_EQ(history::ReadHealth(store).at("甲"_gbk).played, 1);
}

}  // namespace
