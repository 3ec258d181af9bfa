#pragma once
// The seven platforms of the slides section in button order, the five channels of the
// channel box, and the one platform whose home-page fetch locks the other controls.
#include <array>
#include <optional>
#include <span>

#include "extract/text.h"

namespace slides {

enum class SlidePlatform { Tencent, Sohu, IQiyi, Youku, MangoTV, LeTV, PPTV };

struct PlatformButton {
    SlidePlatform platform;
    const char* caption;  // "腾讯", also the name lizhou-cli takes
    const char* control;  // object name, "超级按钮腾讯幻灯片"
    int y;                // top in the section
};

// Top to bottom, which is also the order in which a channel change looks for the active one.
std::span<const PlatformButton> PlatformButtons();
std::optional<SlidePlatform> PlatformByCaption(const Text& caption);

inline constexpr int kChannelCount = 5;
// "首页", "电影", "电视剧", "综艺", "动漫": the channel box's items; index 0 at start.
const std::array<Text, kChannelCount>& Channels();
// Index in Channels(); none for another text.
std::optional<int> ChannelIndex(const Text& channel);

// A fetch of this platform and channel disables the six other platform buttons and the
// channel box until it ends (Youku's home page).
bool LocksOtherControls(SlidePlatform platform, int channel);
// The end of a fetch of this platform enables them all again, whatever the channel.
bool ReleasesControlsAtEnd(SlidePlatform platform);

}  // namespace slides
