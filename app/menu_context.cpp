/*
 * Supplies the fixed entries of a context menu and carries out the chosen one: the link goes to
 * the browser, the title or picture address to the clipboard.
 */
#include "app/menu_context.h"

#include "extract/gbk_literal.h"

namespace app {

const std::vector<MenuItem>& ContextMenuItems() {
    // Built on the first call and then kept, so the returned reference stays valid.
    static const std::vector<MenuItem> items = {
        {"打开网站简介"_gbk, MenuAction::OpenLink},
        {"复制影片名称"_gbk, MenuAction::CopyTitle},
        {"复制图片地址"_gbk, MenuAction::CopyPictureAddress},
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
