#pragma once
// The twelve play platforms a detail page's episodes are sorted into, in the order of
// their buttons under the cover box. Names and captions are GBK texts.
#include <array>
#include <cstddef>
#include <optional>

#include "extract/text.h"

namespace search {

enum class PlaySource { Tencent, Youku, Iqiyi, Sohu, MangoTv, LeTv, Wasu, Pptv, CloudPlay, M3u8, Mp4, Other };

inline constexpr std::size_t kPlaySourceCount = 12;

struct PlaySourceInfo {
    PlaySource source;
    Text name;        // what the player gets as CurrentPlatform
    Text buttonName;  // form name of the SourceButton
    Text caption;
    int x, y;         // top-left of the button's 68 x 30 frame in the search section
};

// All twelve in button order; PlaySources()[i].source == PlaySource(i).
const std::array<PlaySourceInfo, kPlaySourceCount>& PlaySources();
const PlaySourceInfo& InfoOf(PlaySource source);
std::optional<PlaySource> PlaySourceNamed(const Text& name);

// One text per play source, indexed by PlaySource: lines ending "\r\n" in page order,
// "" when the page offers none.
using EpisodeTexts = std::array<Text, kPlaySourceCount>;

inline Text& EpisodesOf(EpisodeTexts& texts, PlaySource source) {
    return texts[static_cast<std::size_t>(source)];
}
inline const Text& EpisodesOf(const EpisodeTexts& texts, PlaySource source) {
    return texts[static_cast<std::size_t>(source)];
}

// A SourceButton is enabled exactly when its platform got episodes.
std::array<bool, kPlaySourceCount> EnabledButtons(const EpisodeTexts& texts);

// The platforms' registered domain names and the cloud-play word of 酷云资源网, from the
// settings' [markers] section. An empty value matches nothing.
struct PlatformMarkers {
    Text tencent, letv, pptv, iqiyi, sohu, youku, mangoTv, wasu, cloudPlay;
};

}  // namespace search
