#include "slides/slide_platforms.h"

#include "extract/gbk_literal.h"

namespace slides {
namespace {

// "PPTV" does without _gbk because ASCII characters have the same bytes in GBK.
constexpr PlatformButton kButtons[] = {
    {SlidePlatform::Tencent, "腾讯"_gbk, "超级按钮腾讯幻灯片"_gbk, 20},
    {SlidePlatform::Sohu, "搜狐"_gbk, "超级按钮搜狐幻灯片"_gbk, 67},
    {SlidePlatform::IQiyi, "爱奇艺"_gbk, "超级按钮爱奇艺幻灯片"_gbk, 114},
    {SlidePlatform::Youku, "优酷"_gbk, "超级按钮优酷幻灯片"_gbk, 161},
    {SlidePlatform::MangoTV, "芒果"_gbk, "超级按钮芒果幻灯片"_gbk, 208},
    {SlidePlatform::LeTV, "乐视"_gbk, "超级按钮乐视幻灯片"_gbk, 255},
    {SlidePlatform::PPTV, "PPTV", "超级按钮PPTV幻灯片"_gbk, 305},
};

constexpr int kHomeChannel = 0;

}  // namespace

std::span<const PlatformButton> PlatformButtons() { return kButtons; }

std::optional<SlidePlatform> PlatformByCaption(const Text& caption) {
    for (const PlatformButton& button : kButtons)
        if (caption == button.caption) return button.platform;
    return std::nullopt;
}

const std::array<Text, kChannelCount>& Channels() {
    static const std::array<Text, kChannelCount> channels = {"首页"_gbk, "电影"_gbk, "电视剧"_gbk,
                                                             "综艺"_gbk, "动漫"_gbk};
    return channels;
}

// The result is also the channel column of the rule table: "电视剧" gives 2.
std::optional<int> ChannelIndex(const Text& channel) {
    for (int i = 0; i < kChannelCount; ++i)
        if (Channels()[static_cast<std::size_t>(i)] == channel) return i;
    return std::nullopt;
}

bool LocksOtherControls(SlidePlatform platform, int channel) {
    return platform == SlidePlatform::Youku && channel == kHomeChannel;
}

bool ReleasesControlsAtEnd(SlidePlatform platform) { return platform == SlidePlatform::Youku; }

}  // namespace slides
