#pragma once
// What the program remembers of each collection-API source (kept in lizhou.db by the
// history): its recent answers and plays, summed up to order a title's sources, best
// first, and to give up sooner on a source that always answers quickly. Pure.
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "extract/text.h"
#include "search/api_sources.h"
#include "search/title_groups.h"

namespace search {

// One remembered answer of a source.
struct AnswerMark {
    long long ms = 0;
    bool answered = false;  // an answer came that could be read (refusals and failures: false)
};

struct SourceHealth {
    int asked = 0;            // answers remembered
    int answered = 0;         // of them, read
    long long medianMs = 0;   // of the answers read; 0 when none
    long long slowestMs = 0;  // of the answers read
    int played = 0;           // episodes that played
    int failedPlays = 0;      // episodes that failed to play
};

// Summed up from the marks, oldest first, and the plays (true: played).
SourceHealth Summarise(const std::vector<AnswerMark>& answers, const std::vector<bool>& plays);

using HealthBook = std::map<Text, SourceHealth>;

// Whether an answer counts as read for the record.
bool AnsweredWell(const SiteRecord& record);

// The hits of a group, best first (indices into group.hits): first those whose plays went
// well, then those never played, then those whose plays mostly failed; within each, the
// faster median answer (this search's time, answerMs, for a source without one), then the
// order they came.
std::vector<std::size_t> BestFirst(const TitleGroup& group, const HealthBook& book,
                                   const std::map<Text, long long>& answerMs = {});

// A source that answered well the last kMarksForQuickTimeout times, all quickly, is given
// up after four times its slowest answer (at least 3 s) instead of the usual limit; nullopt
// when the record is too short or the usual limit is shorter.
inline constexpr int kMarksForQuickTimeout = 5;
std::optional<int> QuickTimeoutSeconds(const SourceHealth& health, std::optional<int> usualSeconds);

// The source window's record: "应答 8/10 · 中位 300毫秒", "暂无记录" for none.
Text DescribeHealth(const SourceHealth& health);
// A time as the source choice shows it: "300毫秒", "1.2秒".
Text SecondsText(long long ms);

}  // namespace search

namespace search {

// Gives each source of more its quick limit from the book (QuickTimeoutSeconds).
void ApplyQuickTimeouts(SourceSettings& more, const HealthBook& book);

}  // namespace search
