#pragma once
// The shared context menu "菜单" of the main window and the values it acts on.
// The rankings and slides lists write MenuContext; the menu only reads it.
#include <vector>

#include "base/system_services.h"

namespace base {

struct MenuContext {
    Text title;           // copied by "复制影片名称"
    Text pictureAddress;  // copied by "复制图片地址"
    Text link;            // opened by "打开网站简介"
};

enum class MenuAction { OpenLink, CopyTitle, CopyPictureAddress };

struct MenuItem {
    Text caption;
    MenuAction action;
};

// The items in menu order.
const std::vector<MenuItem>& ContextMenuItems();

void RunMenuAction(MenuAction action, const MenuContext& context, SystemServices& services);

}  // namespace base
