#include "base/menu_context.h"

#include "extract/gbk_literal.h"

namespace base {

const std::vector<MenuItem>& ContextMenuItems() {
    // Built on the first call and then kept, so the returned reference stays valid.
    static const std::vector<MenuItem> items = {
        {"打开网站简介"_gbk, MenuAction::OpenLink},
        {"复制影片名称"_gbk, MenuAction::CopyTitle},
        {"复制图片地址"_gbk, MenuAction::CopyPictureAddress},
    };
    return items;
}

void RunMenuAction(MenuAction action, const MenuContext& context, SystemServices& services) {
    switch (action) {
        case MenuAction::OpenLink:
            services.OpenInBrowser(context.link);
            break;
        case MenuAction::CopyTitle:
            services.SetClipboard(context.title);
            break;
        case MenuAction::CopyPictureAddress:
            services.SetClipboard(context.pictureAddress);
            break;
    }
}

}  // namespace base
