#pragma once
// The menu window's six commands and where the menu and the close confirmation go
// relative to the main window.
#include <vector>

#include "extract/text.h"

namespace side_windows {

enum class MenuCommand { Settings, Update, Feedback, About, Minimise, Close };

struct MenuEntry {
    const char* name;  // object name of the button
    int top;           // in the panel 图片框1
    Text caption;      // the word padded with blanks to kMenuCaptionBytes GBK bytes
    MenuCommand command;
};

inline constexpr int kMenuCaptionBytes = 24;

// The buttons from the top.
const std::vector<MenuEntry>& MenuEntries();

struct Point {
    int x;
    int y;
};

// Just below the title strip, under the left edge of the main window's menu button.
Point MenuWindowPlace(Point mainWindow, int mainWidth, int menuButtonWidth);

// The close confirmation's left edge.
int CloseConfirmLeft(int mainLeft, int mainWidth);

}  // namespace side_windows
