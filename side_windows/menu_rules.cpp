/*
 * Holds the menu's fixed table of commands and works out, from the main window's position and
 * width, where the menu and the close confirmation go.
 */
#include "side_windows/menu_rules.h"

#include "extract/gbk_literal.h"

namespace side_windows {
namespace {

constexpr int kTitleStripHeight = 35;
constexpr int kCloseConfirmOffset = 600;

// Counts GBK bytes, not characters: 设置 is 4 bytes and gets 20 blanks, 最小化 is 6 and gets 18. A
// longer word stays whole.
Text Padded(const Text& word) {
    Text caption = word;
    if (caption.size() < kMenuCaptionBytes) caption.append(kMenuCaptionBytes - caption.size(), ' ');
    return caption;
}

}  // namespace

const std::vector<MenuEntry>& MenuEntries() {
    static const std::vector<MenuEntry> entries = {
        {"超级按钮1"_gbk, 0, Padded("设置"_gbk), MenuCommand::Settings},
        {"超级按钮2"_gbk, 31, Padded("更新"_gbk), MenuCommand::Update},
        {"超级按钮3"_gbk, 61, Padded("反馈"_gbk), MenuCommand::Feedback},
        {"超级按钮4"_gbk, 91, Padded("关于"_gbk), MenuCommand::About},
        {"超级按钮5"_gbk, 122, Padded("最小化"_gbk), MenuCommand::Minimise},
        {"超级按钮6"_gbk, 152, Padded("关闭"_gbk), MenuCommand::Close},
    };
    return entries;
}

// With the main window at (100, 50), 940 wide, and a button 30 wide, the menu goes to (1010, 85).
Point MenuWindowPlace(Point mainWindow, int mainWidth, int menuButtonWidth) {
    return {mainWindow.x + mainWidth - menuButtonWidth, mainWindow.y + kTitleStripHeight};
}

int CloseConfirmLeft(int mainLeft, int mainWidth) {
    return mainLeft + mainWidth - kCloseConfirmOffset;
}

}  // namespace side_windows
