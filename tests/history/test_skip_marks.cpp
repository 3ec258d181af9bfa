// The player's skip marks in lizhou.db: one intro end and one outro start per title and
// source, each set without touching the other, kept across openings.
#include <gtest/gtest.h>

#include <filesystem>

#include "extract/gbk_literal.h"
#include "history/database.h"
#include "history/record_store.h"
#include "support/scratch_folder.h"

namespace {

using history::RecordStore;

TEST(SkipMarks, EachMarkIsSetAloneAndKeptPerTitleAndSource) {
    const testsupport::ScratchFolder folder("skip-marks");
    const auto file = folder / "lizhou.db";
    {
        RecordStore store(history::OpenForWriting(file).db, file);
        EXPECT_EQ(store.SkipMarksOf("江湖"_gbk, "一号站"_gbk), RecordStore::SkipMarks{});
        ASSERT_TRUE(store.SaveSkipMark("江湖"_gbk, "一号站"_gbk, true, 85.5));
        ASSERT_TRUE(store.SaveSkipMark("江湖"_gbk, "一号站"_gbk, false, 2570));
        ASSERT_TRUE(store.SaveSkipMark("江湖"_gbk, "一号站"_gbk, true, 90));
        ASSERT_TRUE(store.SaveSkipMark("江湖"_gbk, "二号站"_gbk, false, 2400));
    }
    RecordStore again(history::OpenForWriting(file).db, file);
    EXPECT_EQ(again.SkipMarksOf("江湖"_gbk, "一号站"_gbk), (RecordStore::SkipMarks{90.0, 2570.0}));
    EXPECT_EQ(again.SkipMarksOf("江湖"_gbk, "二号站"_gbk),
              (RecordStore::SkipMarks{std::nullopt, 2400.0}));
    EXPECT_EQ(again.SkipMarksOf("别的"_gbk, "一号站"_gbk), RecordStore::SkipMarks{});
}

}  // namespace
