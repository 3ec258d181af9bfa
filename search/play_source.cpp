#include "search/play_source.h"

#include "extract/gbk_literal.h"

namespace search {

const std::array<PlaySourceInfo, kPlaySourceCount>& PlaySources() {
    static const std::array<PlaySourceInfo, kPlaySourceCount> table = {{
        {PlaySource::Tencent, "腾讯"_gbk, "超级按钮_腾讯"_gbk, "腾讯"_gbk, 636, 309},
        {PlaySource::Youku, "优酷"_gbk, "超级按钮_优酷"_gbk, "优酷"_gbk, 709, 309},
        {PlaySource::Iqiyi, "爱奇艺"_gbk, "超级按钮_爱奇艺"_gbk, "爱奇艺"_gbk, 783, 309},
        {PlaySource::Sohu, "搜狐"_gbk, "超级按钮_搜狐"_gbk, "搜狐"_gbk, 636, 348},
        {PlaySource::MangoTv, "芒果"_gbk, "超级按钮_芒果"_gbk, "芒果"_gbk, 709, 348},
        {PlaySource::LeTv, "乐视"_gbk, "超级按钮_乐视"_gbk, "乐视"_gbk, 783, 348},
        {PlaySource::Wasu, "华数"_gbk, "超级按钮_华数"_gbk, "华数"_gbk, 636, 385},
        {PlaySource::Pptv, "PPTV聚力"_gbk, "超级按钮_PPTV聚力"_gbk, "PPTV", 709, 385},
        {PlaySource::CloudPlay, "云播"_gbk, "超级按钮_酷云"_gbk, "云播"_gbk, 783, 385},
        {PlaySource::M3u8, "m3u8", "超级按钮_m3u8"_gbk, "m3u8", 636, 424},
        {PlaySource::Mp4, "mp4", "超级按钮_mp4"_gbk, "mp4", 709, 424},
        {PlaySource::Other, "其他"_gbk, "超级按钮_其他"_gbk, "其他"_gbk, 783, 424},
    }};
    return table;
}

const PlaySourceInfo& InfoOf(PlaySource source) {
    return PlaySources()[static_cast<std::size_t>(source)];
}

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
