/*
 * Condenses remembered answers and plays into counts and times, then uses them to rank a title's
 * sources and to shorten the wait for quick ones. Summarise makes the figures; BestFirst and
 * QuickTimeoutSeconds read them from a SourceHealth, and ApplyQuickTimeouts writes the resulting
 * limits into the settings. No state is kept between calls.
 */
#include "search/source_health.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "extract/gbk_literal.h"

namespace search {
namespace {

// Stands in for the usual limit when none is set, and for the time of a source that has no timing
// at all.
constexpr int kFetchOwnLimitSeconds = 30;
constexpr int kShortestQuickSeconds = 3;

}  // namespace

SourceHealth Summarise(const std::vector<AnswerMark>& answers, const std::vector<bool>& plays) {
    SourceHealth health;
    std::vector<long long> times;
    for (const AnswerMark& mark : answers) {
        ++health.asked;
        if (!mark.answered) continue;
        ++health.answered;
        times.push_back(mark.ms);
    }
    if (!times.empty()) {
        std::sort(times.begin(), times.end());
        // With an even count this takes the upper middle: 200, 300, 400, 900 gives 400.
        health.medianMs = times[times.size() / 2];
        health.slowestMs = times.back();
    }
    for (const bool played : plays) ++(played ? health.played : health.failedPlays);
    return health;
}

// Rows are not asked for: a readable answer that found nothing still counts as read.
bool AnsweredWell(const SiteRecord& record) {
    return record.status > 0 && record.status < 400 && record.failure == web::FetchFailure::None &&
           !record.incomplete && !record.unreadable && !record.refused;
}

std::vector<std::size_t> BestFirst(const TitleGroup& group, const HealthBook& book,
                                   const std::map<Text, long long>& answerMs) {
    const auto rank = [&](std::size_t i) {
        const Text& source = group.hits[i].site;
        const auto health = book.find(source);
        const SourceHealth none;
        const SourceHealth& h = health == book.end() ? none : health->second;
        // 0 sorts first: at least one play and no more failures than successes, so 1 of 2 still
        // ranks 0.
        const int plays = h.played + h.failedPlays == 0 ? 1 : (h.failedPlays > h.played ? 2 : 0);
        long long ms = h.answered > 0 ? h.medianMs : -1;
        if (ms < 0) {
            const auto now = answerMs.find(source);
            ms = now == answerMs.end() ? kFetchOwnLimitSeconds * 1000LL : now->second;
        }
        // The index comes last so that equal sources keep their order, which std::sort alone does
        // not promise.
        return std::tuple(plays, ms, i);
    };
    std::vector<std::size_t> order(group.hits.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return rank(a) < rank(b); });
    return order;
}

std::optional<int> QuickTimeoutSeconds(const SourceHealth& health,
                                       std::optional<int> usualSeconds) {
    if (health.asked < kMarksForQuickTimeout || health.answered < health.asked) return std::nullopt;
    // Milliseconds are rounded up to whole seconds: a slowest answer of 1200 gives 4800, so 5 s;
    // 300 gives 2 s, raised to 3.
    const int quick =
        std::max<int>(kShortestQuickSeconds, static_cast<int>((health.slowestMs * 4 + 999) / 1000));
    if (quick >= usualSeconds.value_or(kFetchOwnLimitSeconds)) return std::nullopt;
    return quick;
}

Text SecondsText(long long ms) {
    if (ms < 1000) return std::to_string(ms) + "毫秒"_gbk;
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(ms) / 1000.0);
    return Text(text) + "秒"_gbk;
}

Text DescribeHealth(const SourceHealth& health) {
    if (health.asked == 0) return "暂无记录"_gbk;
    Text text = "应答 "_gbk + std::to_string(health.answered) + "/" + std::to_string(health.asked);
    if (health.answered > 0) text += " · 中位 "_gbk + SecondsText(health.medianMs);
    if (health.played + health.failedPlays > 0)
        text += " · 播放 "_gbk + std::to_string(health.played) + "/" +
                std::to_string(health.played + health.failedPlays);
    return text;
}

}  // namespace search

namespace search {

void ApplyQuickTimeouts(SourceSettings& more, const HealthBook& book) {
    for (ApiSource& source : more.apiSources) {
        const auto health = book.find(source.name);
        // Assigned in both cases, so a limit from an earlier book does not outlive its record.
        source.quickTimeoutSeconds = health == book.end()
                                         ? std::nullopt
                                         : QuickTimeoutSeconds(health->second, more.timeoutSeconds);
    }
}

}  // namespace search
