#pragma once
// AboutWindow: logo, name and version, and three links: 官网 (no action), QQ群 (the
// user-group page in the hidden browser 超文本浏览框1), 联系作者 (the contact page in the
// default browser).
#include <QWidget>

#include "base/settings.h"
#include "base/system_services.h"

class QWebEngineView;

namespace side_windows::gui {

class AboutWindow final : public QWidget {
    Q_OBJECT
public:
    AboutWindow(const base::AboutSettings& about, base::SystemServices& services);

private:
    QWebEngineView* browser_ = nullptr;
};

}  // namespace side_windows::gui
