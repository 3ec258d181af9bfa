/*
 * Fixed data and placement arithmetic for the menu: one table ties each entry to its command, and
 * two functions derive screen positions from the main window's geometry.
 */
#include "windows/menu_rules.h"

namespace windows {
namespace {

constexpr int kTitleStripHeight = 35;
constexpr int kCloseConfirmOffset = 600;

Text Padded(const Text& word) {
    // Length counts bytes, not characters, and a word already at the limit comes back uncut.
    Text caption = word;
    if (caption.size() < kMenuCaptionBytes) caption.append(kMenuCaptionBytes - caption.size(), ' ');
    return caption;
}

}  // namespace

const std::vector<MenuEntry>& MenuEntries() {
    static const std::vector<MenuEntry> entries = {
        {"超级按钮1", 0, Padded("设置"), MenuCommand::Settings},
        {"超级按钮2", 31, Padded("更新"), MenuCommand::Update},
        {"超级按钮3", 61, Padded("反馈"), MenuCommand::Feedback},
        {"超级按钮4", 91, Padded("关于"), MenuCommand::About},
        {"超级按钮5", 122, Padded("最小化"), MenuCommand::Minimise},
        {"超级按钮6", 152, Padded("关闭"), MenuCommand::Close},
    };
    return entries;
}

Point MenuWindowPlace(Point mainWindow, int mainWidth, int menuButtonWidth) {
    return {mainWindow.x + mainWidth - menuButtonWidth, mainWindow.y + kTitleStripHeight};
}

int CloseConfirmLeft(int mainLeft, int mainWidth) {
    // Left 100 and width 800 give 300; a main window narrower than 600 gives a position left of
    // its own edge.
    return mainLeft + mainWidth - kCloseConfirmOffset;
}

}  // namespace windows
