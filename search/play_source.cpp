/*
 * Keeps one constant table of play sources and their GBK names and looks it up both ways. An
 * enumerator's value doubles as its index here and in EpisodeTexts, so finding a row by source is
 * plain indexing, while finding a source by name scans the rows. A compile-time check holds the
 * rows to the enum's order.
 */
#include "search/play_source.h"

#include "extract/gbk_literal.h"

namespace search {

namespace {

constexpr std::array<PlaySourceInfo, kPlaySourceCount> kPlaySources = {{
    {PlaySource::Tencent, "腾讯"_gbk},
    {PlaySource::Youku, "优酷"_gbk},
    {PlaySource::Iqiyi, "爱奇艺"_gbk},
    {PlaySource::Sohu, "搜狐"_gbk},
    {PlaySource::MangoTv, "芒果"_gbk},
    {PlaySource::LeTv, "乐视"_gbk},
    {PlaySource::Wasu, "华数"_gbk},
    {PlaySource::Pptv, "PPTV聚力"_gbk},
    {PlaySource::CloudPlay, "云播"_gbk},
    {PlaySource::M3u8, "m3u8"},
    {PlaySource::Mp4, "mp4"},
    {PlaySource::Other, "其他"_gbk},
}};

// Every enumerator has its row, in enumerator order (a missing row would be zero-filled).
constexpr bool RowsFollowTheEnum() {
    for (std::size_t i = 0; i < kPlaySourceCount; ++i)
        if (kPlaySources[i].source != static_cast<PlaySource>(i) || !kPlaySources[i].name)
            return false;
    return true;
}
static_assert(RowsFollowTheEnum(),
              "the play-source table must list every PlaySource in enum order");

}  // namespace

const std::array<PlaySourceInfo, kPlaySourceCount>& PlaySources() { return kPlaySources; }

// The index is not range-checked, so source must be a real enumerator: Mp4 has the value 10 and
// gives row 10.
const PlaySourceInfo& InfoOf(PlaySource source) {
    return PlaySources()[static_cast<std::size_t>(source)];
}

// The whole name must be equal; an empty or unknown name gives nullopt, not Other.
std::optional<PlaySource> PlaySourceNamed(const Text& name) {
    for (const auto& info : PlaySources())
        if (info.name == name) return info.source;
    return std::nullopt;
}

std::array<bool, kPlaySourceCount> EnabledButtons(const EpisodeTexts& texts) {
    std::array<bool, kPlaySourceCount> enabled{};
    for (std::size_t i = 0; i < kPlaySourceCount; ++i) enabled[i] = !texts[i].empty();
    return enabled;
}

}  // namespace search
