// The title rule that gathers collection-API hits into one row per title, and the groups
// it makes as hits come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/title_groups.h"
#include "web/encoding.h"

namespace {

using search::KeyOf;
using search::ResultRow;
using search::RowOrigin;
using search::SameTitle;

// Holds what KeyOf takes from a hit. An empty year or category means that the source did not say.
struct Hit {
    const char* title;
    const char* year;
    const char* category;
};

// The flag same is the expected answer for the pair in both directions.
struct TitleCase {
    const char* what;
    Hit a, b;
    bool same;
};

Text Gbk(const char* gbk) { return gbk; }

// Missing facts never separate two titles: no year, or year 0, goes with 2019, and an empty
// category goes with a series. Known facts that differ do: 1984 against 2021, or film against
// series. No season means season 1, so 三体 第一季 joins 三体 while 庆余年第二季 stays apart from 庆余年. A bare
// number at the end is part of the name, not a season, which keeps 流浪地球2 a title of its own.
const TitleCase kTitleCases[] = {
    {"identical", {"海贼王"_gbk, "", "动漫"_gbk}, {"海贼王"_gbk, "", "动漫"_gbk}, true},
    {"blanks at both ends and inside", {" 海贼 王　"_gbk, "", ""}, {"海贼王"_gbk, "", ""}, true},
    {"full-width letters and digits",
     {"ＯＮＥ　ＰＩＥＣＥ"_gbk, "", ""},
     {"one piece", "", ""},
     true},
    {"traditional and simplified", {"海賊王"_gbk, "", ""}, {"海贼王"_gbk, "", ""}, true},
    {"traditional, full-width and case at once",
     {"進擊的巨人 Ｆｉｎａｌ"_gbk, "", ""},
     {"进击的巨人final"_gbk, "", ""},
     true},
    {"letter case", {"The Wandering Earth", "", ""}, {"the wandering EARTH", "", ""}, true},
    {"same year",
     {"流浪地球"_gbk, "2019", "科幻片"_gbk},
     {"流浪地球"_gbk, "2019", "电影"_gbk},
     true},
    {"a year on one side only", {"流浪地球"_gbk, "2019", ""}, {"流浪地球"_gbk, "", ""}, true},
    {"year 0 is no year", {"流浪地球"_gbk, "0", ""}, {"流浪地球"_gbk, "2019", ""}, true},
    {"kind on one side only", {"三体"_gbk, "", "国产剧"_gbk}, {"三体"_gbk, "", ""}, true},
    {"season 1 written and not", {"三体 第一季"_gbk, "", ""}, {"三体"_gbk, "", ""}, true},
    {"season in numerals and in digits",
     {"庆余年第二季"_gbk, "", ""},
     {"庆余年 第2季"_gbk, "", ""},
     true},
    {"season in words", {"Friends Season 2", "", ""}, {"friends第二季"_gbk, "", ""}, true},
    {"S2", {"黑镜 S2"_gbk, "", ""}, {"黑镜第二季"_gbk, "", ""}, true},
    {"season ten and more",
     {"名侦探柯南第二十一季"_gbk, "", ""},
     {"名侦探柯南第21季"_gbk, "", ""},
     true},
    // Long enough that the folded name lives on the heap, where cutting the season off once
    // read freed memory.
    {"a long name with S2",
     {"这是一部名字非常非常非常长而且好像一直一直都说不完的连续剧 S2"_gbk, "", ""},
     {"这是一部名字非常非常非常长而且好像一直一直都说不完的连续剧第二季"_gbk, "", ""},
     true},
    // Titles that must stay apart.
    {"a sequel", {"流浪地球2"_gbk, "", ""}, {"流浪地球"_gbk, "", ""}, false},
    {"another season", {"庆余年第二季"_gbk, "", ""}, {"庆余年"_gbk, "", ""}, false},
    {"seasons two and three", {"Friends Season 2", "", ""}, {"Friends Season 3", "", ""}, false},
    {"another year", {"沙丘"_gbk, "1984", "科幻片"_gbk}, {"沙丘"_gbk, "2021", "科幻片"_gbk}, false},
    {"a film and a series of one name",
     {"三体"_gbk, "", "科幻片"_gbk},
     {"三体"_gbk, "", "国产剧"_gbk},
     false},
    {"another title", {"海贼王"_gbk, "", ""}, {"海贼"_gbk, "", ""}, false},
    {"a name that is a number", {"2012", "", ""}, {"2013", "", ""}, false},
    {"a number name is no season", {"1917", "", ""}, {"1917", "", ""}, true},
};

TEST(TitleRule, SameOrApartAsTheTableSays) {
    for (const TitleCase& c : kTitleCases) {
        const auto a = KeyOf(Gbk(c.a.title), Gbk(c.a.year), Gbk(c.a.category));
        const auto b = KeyOf(Gbk(c.b.title), Gbk(c.b.year), Gbk(c.b.category));
        EXPECT_EQ(SameTitle(a, b), c.same) << c.what << ": " << a.Bucket() << " / " << b.Bucket();
        // Hits arrive in any order, so the answer must not depend on which key comes first.
        EXPECT_EQ(SameTitle(b, a), c.same) << c.what << " (the other way round)";
    }
}

// 动漫电影 holds both a series word and a film word, and film wins. A category that fits neither, such
// as 纪录, is Unknown, just like an empty one.
TEST(TitleRule, KindsOfCategories) {
    const struct {
        const char* category;
        search::TitleKind kind;
    } cases[] = {
        {"电影"_gbk, search::TitleKind::Film},       {"动作片"_gbk, search::TitleKind::Film},
        {"动漫电影"_gbk, search::TitleKind::Film},   {"国产剧"_gbk, search::TitleKind::Series},
        {"动漫"_gbk, search::TitleKind::Series},     {"综艺"_gbk, search::TitleKind::Series},
        {"日韩番剧"_gbk, search::TitleKind::Series}, {"", search::TitleKind::Unknown},
        {"纪录"_gbk, search::TitleKind::Unknown},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search::KindOfCategory(Gbk(c.category)), c.kind) << c.category;
}

// Default category for Api below. It counts as Series, so hits that leave it out agree on their
// kind.
constexpr auto& kAnimation = "动漫"_gbk;

// Builds a collection-API hit whose address is derived from its source. The default year is empty,
// which fits a group of any year.
ResultRow Api(const char* title, const char* source, const char* updated,
              const char* category = kAnimation, const char* year = "") {
    // The row takes category before updated, the reverse of the parameters. Both are text, so
    // swapping them would still compile.
    return {Gbk(title),    Gbk(source), "http://a/" + std::string(source),
            Gbk(category), updated,     RowOrigin::ApiSource,
            Gbk(year)};
}

// Follows the group numbers as hits come: 0 for the first title, 1 for the 剧场版, 2 for the second
// season. Hits for group 0 keep arriving in between without shifting the others.
TEST(TitleGroups, OneRowPerTitleGrowingInPlace) {
    search::TitleGroups groups;
    EXPECT_TRUE(groups.Add(Api("海贼王"_gbk, "甲"_gbk, "2024-01-01 08:00:00")).added);
    EXPECT_TRUE(groups.Add(Api("海贼王剧场版"_gbk, "甲"_gbk, "2024-01-01 08:00:00")).added);
    // The traditional character and the trailing blank fold away, so this hit joins group 0
    // instead of starting a row.
    const auto second =
        groups.Add(Api("海賊王 "_gbk, "乙"_gbk, "2024-03-05 10:00:00", "日韩动漫"_gbk));
    EXPECT_FALSE(second.added);
    EXPECT_EQ(second.group, 0u);
    // Older than the hits before it, so it adds a source but must not become the newest.
    const auto third = groups.Add(Api("海贼王"_gbk, "丙"_gbk, "2023-12-31 23:59:59"));
    EXPECT_EQ(third.group, 0u);
    // A title after the others goes last: the rows before it never move.
    EXPECT_EQ(groups.Add(Api("海贼王第二季"_gbk, "丙"_gbk, "2024-01-01 08:00:00")).group, 2u);
    ASSERT_EQ(groups.Size(), 3u);
    const search::TitleGroup& one = groups[0];
    EXPECT_EQ(one.SourceCount(), 3);
    // The shown title stays that of the first hit, although a later one spelled it differently.
    EXPECT_EQ(one.First().title, Gbk("海贼王"_gbk));
    // 类别 and 更新时间 are those of the newest source.
    EXPECT_EQ(one.Newest().site, Gbk("乙"_gbk));
    EXPECT_EQ(one.Newest().category, Gbk("日韩动漫"_gbk));
    EXPECT_EQ(search::GroupCaption(one), Gbk("海贼王 · 3个来源"_gbk));
    // With a single source the caption is the title alone, without a count.
    EXPECT_EQ(search::GroupCaption(groups[1]), Gbk("海贼王剧场版"_gbk));
}

// What a hit changed in its row, which the window shows again (and only that).
TEST(TitleGroups, TellsWhatAHitChangedInItsRow) {
    struct Case {
        const char* source;
        const char* updated;
        bool added, sourcesGrew, newestChanged;
    };
    // The order matters, since each hit is judged against the group left by those before it. The
    // second moves the newest time to February, so the two from 乙 that follow are both older.
    // Sources are counted once each: the second hit from 乙 changes nothing.
    const Case cases[] = {
        {"甲"_gbk, "2024-01-01 08:00:00", true, true, true},
        {"甲"_gbk, "2024-02-01 08:00:00", false, false, true},  // the same source, newer
        {"乙"_gbk, "2023-12-31 23:59:59", false, true, false},  // another source, older
        {"乙"_gbk, "2023-12-30 00:00:00", false, false, false},
    };
    // One set of groups is shared by all the cases; a fresh one for each would make every hit an
    // added title.
    search::TitleGroups groups;
    for (const Case& c : cases) {
        const search::Placement placement = groups.Add(Api("海贼王"_gbk, c.source, c.updated));
        EXPECT_EQ(placement.group, 0u);
        EXPECT_EQ(placement.added, c.added) << c.updated;
        EXPECT_EQ(placement.sourcesGrew, c.sourcesGrew) << c.updated;
        EXPECT_EQ(placement.newestChanged, c.newestChanged) << c.updated;
    }
    EXPECT_EQ(groups[0].Newest().updated, "2024-02-01 08:00:00");
    // Nine new sources on top of 甲 and 乙 make the 11 in the caption, which also covers a count of
    // two digits.
    for (const char* source :
         {"丙"_gbk, "丁"_gbk, "戊"_gbk, "己"_gbk, "庚"_gbk, "辛"_gbk, "壬"_gbk, "癸"_gbk, "子"_gbk})
        groups.Add(Api("海贼王"_gbk, source, "2023-01-01 00:00:00"));
    EXPECT_EQ(search::GroupCaption(groups[0]), Gbk("海贼王 · 11个来源"_gbk));
}

// SameTitle does not carry over from pair to pair: a hit without a year fits both 1984 and 2021,
// which do not fit each other. The group therefore has to remember a year that any of its hits
// brought; comparing with the first hit alone would let 1984 in.
TEST(TitleGroups, AYearOnceGivenKeepsOtherYearsOut) {
    search::TitleGroups groups;
    groups.Add(Api("沙丘"_gbk, "甲"_gbk, "", "科幻片"_gbk));
    groups.Add(Api("沙丘"_gbk, "乙"_gbk, "", "科幻片"_gbk, "2021"));
    // The group now has 2021: a 1984 hit is another title, a hit without a year joins.
    EXPECT_TRUE(groups.Add(Api("沙丘"_gbk, "丙"_gbk, "", "科幻片"_gbk, "1984")).added);
    // With neither year nor category this hit fits both groups, and the earlier one takes it.
    EXPECT_EQ(groups.Add(Api("沙丘"_gbk, "丁"_gbk, "", "", "")).group, 0u);
    // Counts 甲, 乙 and 丁; 丙 went to the group for 1984.
    EXPECT_EQ(groups[0].SourceCount(), 3);
    groups.Clear();
    EXPECT_EQ(groups.Size(), 0u);
    // After Clear a title seen before starts a new group again.
    EXPECT_TRUE(groups.Add(Api("沙丘"_gbk, "甲"_gbk, "")).added);
}

}  // namespace
