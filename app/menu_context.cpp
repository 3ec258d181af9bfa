#include "app/menu_context.h"

namespace app {

const std::vector<MenuItem>& ContextMenuItems() {
    static const std::vector<MenuItem> items = {
        {"打开网站简介", MenuAction::OpenLink},
        {"复制影片名称", MenuAction::CopyTitle},
        {"复制图片地址", MenuAction::CopyPictureAddress},
    };
    return items;
}

void RunMenuAction(MenuAction action, const MenuContext& context, Platform& platform) {
    switch (action) {
    case MenuAction::OpenLink:
        platform.OpenInBrowser(context.link);
        break;
    case MenuAction::CopyTitle:
        platform.SetClipboard(context.title);
        break;
    case MenuAction::CopyPictureAddress:
        platform.SetClipboard(context.pictureAddress);
        break;
    }
}

}  // namespace app
