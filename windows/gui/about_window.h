#pragma once
// AboutWindow: logo, name and version, and three links: 官网 (no action), QQ群 (the
// user-group page in the hidden browser 超文本浏览框1), 联系作者 (the contact page in the
// default browser).
#include <QWidget>

#include "app/platform.h"
#include "app/settings.h"

class QWebEngineView;

namespace windows::gui {

class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    AboutWindow(const app::AboutSettings& about, app::Platform& platform);

private:
    QWebEngineView* browser_ = nullptr;
};

}  // namespace windows::gui
