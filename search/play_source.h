#pragma once
// The twelve play platforms a detail page's episodes are sorted into, in the order of
// their buttons under the cover box (the window places and captions the buttons). Names
// are GBK texts.
#include <array>
#include <cstddef>
#include <optional>

#include "base/settings.h"
#include "extract/text.h"

namespace search {

// The words that sort episode links into platforms are settings ([markers]).
using base::PlatformMarkers;

// Button order; Other stays last.
enum class PlaySource {
    Tencent,
    Youku,
    Iqiyi,
    Sohu,
    MangoTv,
    LeTv,
    Wasu,
    Pptv,
    CloudPlay,
    M3u8,
    Mp4,
    Other
};

inline constexpr std::size_t kPlaySourceCount = static_cast<std::size_t>(PlaySource::Other) + 1;

struct PlaySourceInfo {
    PlaySource source;
    const char* name;  // what the player gets as CurrentPlatform (GBK)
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

}  // namespace search
