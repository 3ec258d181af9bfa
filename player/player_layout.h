#pragma once
// The player window's two layouts: the fixed 750 x 435 form and full screen, where the
// play page fills the primary screen. Positions are relative to each control's parent.
#include "extract/text.h"

namespace player {

struct Size {
    int width, height;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int left, top, width, height;
    bool operator==(const Rect&) const = default;
};

struct PlayerLayout {
    Rect window;
    Rect fullScreenSwitch;  // 超级按钮_最大化, in 外形框1
    Rect advert;            // 图片框_广告, in 分组框1
    Rect panel;             // 外形框1
    Rect playPage;          // 超文本浏览框_播放页, in 分组框1
    Rect playFrame;         // 分组框1, in 外形框1
    Rect countdown;         // 透明标签_广告倒计时, in 图片框_广告
    // ×, －, the five interface buttons, the copy button, their frames and the
    // 兼容最新版win10 button.
    bool controlsVisible;
    bool maskVisible;  // 外形框_遮罩 over the interface buttons
};

inline constexpr Size kFixedWindowSize{750, 435};

// The window as the form places it (at 50, 50) when it opens for a platform.
PlayerLayout OpeningLayout(const Text& platform);
// Back from full screen: the fixed layout centred on the screen.
PlayerLayout RestoredLayout(Size screen, const Text& platform);
PlayerLayout FullScreenLayout(Size screen);

// The layout is not stored: a window whose left edge is 0 counts as full screen.
bool IsFullScreen(int windowLeft);
// What a click on the full-screen switch turns the window into.
PlayerLayout SwitchLayout(int windowLeft, Size screen, const Text& platform);

// On restore the mask covers the interface buttons for 云播, mp4, 其他 and m3u8 only.
bool MaskCovers(const Text& platform);

// 超级按钮_最大化 starts hidden; 兼容最新版win10 shows and hides it.
class FullScreenSwitch final {
public:
    bool Visible() const { return visible_; }
    void Toggle() { visible_ = !visible_; }

private:
    bool visible_ = false;
};

}  // namespace player
