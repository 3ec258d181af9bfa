// What the source records decide: the order of a title's sources and how soon a source
// that always answers quickly is given up.
#include <gtest/gtest.h>

#include "extract/gbk_literal.h"
#include "search/source_health.h"

namespace {

using search::SourceHealth;

search::TitleGroup GroupOf(std::initializer_list<const char*> sources) {
    search::TitleGroup group;
    for (const char* source : sources)
        group.hits.push_back({"海贼王"_gbk, source, "", "", "", search::RowOrigin::ApiSource});
    return group;
}

SourceHealth Health(int asked, int answered, long long median, int played = 0, int failed = 0) {
    SourceHealth health;
    health.asked = asked;
    health.answered = answered;
    health.medianMs = health.slowestMs = median;
    health.played = played;
    health.failedPlays = failed;
    return health;
}

TEST(SourceHealth, BestFirstByPlaysThenMedianThenArrival) {
    const search::TitleGroup group = GroupOf({"甲"_gbk, "乙"_gbk, "丙"_gbk, "丁"_gbk, "戊"_gbk});
    const search::HealthBook book = {
        {"甲"_gbk, Health(10, 10, 200, 0, 3)},  // fast, but its lines failed
        {"乙"_gbk, Health(10, 9, 900)},         // never played, slow
        {"丙"_gbk, Health(10, 10, 400, 2, 0)},  // played
        {"丁"_gbk, Health(10, 10, 100)},        // never played, fast
    };
    // 戊 has no record: its answer in this search counts.
    const std::map<Text, long long> now = {{"戊"_gbk, 50}};
    const std::vector<std::size_t> order = search::BestFirst(group, book, now);
    EXPECT_EQ(order, (std::vector<std::size_t>{2, 4, 3, 1, 0}));
    // Without any record the order is the order they came.
    EXPECT_EQ(search::BestFirst(group, {}), (std::vector<std::size_t>{0, 1, 2, 3, 4}));
}

TEST(SourceHealth, QuickTimeoutOnlyAfterManyQuickAnswers) {
    const struct {
        const char* what;
        SourceHealth health;
        std::optional<int> usual;
        std::optional<int> quick;
    } cases[] = {
        {"five quick answers", Health(5, 5, 300), std::nullopt, 3},
        {"slowest 2 s: four times that", Health(8, 8, 2000), std::nullopt, 8},
        {"too few answers", Health(4, 4, 300), std::nullopt, std::nullopt},
        {"one failure among them", Health(6, 5, 300), std::nullopt, std::nullopt},
        {"the usual limit is shorter", Health(6, 6, 300), 2, std::nullopt},
        {"slow source", Health(6, 6, 9000), std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(search::QuickTimeoutSeconds(c.health, c.usual), c.quick) << c.what;
}

TEST(SourceHealth, SummaryAndItsText) {
    const SourceHealth health = search::Summarise(
        {{300, true}, {30000, false}, {100, true}, {500, true}}, {true, false, true});
    EXPECT_EQ(health.asked, 4);
    EXPECT_EQ(health.answered, 3);
    EXPECT_EQ(health.medianMs, 300);
    EXPECT_EQ(health.slowestMs, 500);
    EXPECT_EQ(search::DescribeHealth(health), "应答 3/4 · 中位 300毫秒 · 播放 2/3"_gbk);
    EXPECT_EQ(search::DescribeHealth({}), "暂无记录"_gbk);
    EXPECT_EQ(search::SecondsText(1250), "1.2秒"_gbk);
}

}  // namespace
