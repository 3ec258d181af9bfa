#include "side_windows/gui/about_window.h"

#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <QWebEngineView>

#include "base/version.h"
#include "widgets/palette.h"
#include "widgets/qt_text.h"
#include "widgets/window_parts.h"

namespace side_windows::gui {
namespace {

// The logo: the product's first character on a green rounded square.
QPixmap Logo() {
    QPixmap logo(80, 80);
    // A new QPixmap starts with undefined pixels; the fill keeps the corners outside the rounded
    // square clear.
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(widgets::kBrandGreen);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(2, 2, 76, 76), 16, 16);
    QFont font = painter.font();
    font.setPixelSize(46);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 80, 80), Qt::AlignCenter, QStringLiteral("栗"));
    return logo;
}

struct Link {
    const char* name;
    const char* text;
    int left;
    int width;
};

// The order matters, as the connections use indexes 1 and 2. The separators at x = 203 and 256
// fall into the gaps: the first link ends at 160 + 40 = 200, the second at 210 + 44 = 254.
const Link kLinks[] = {
    {"标签_官网", "官网", 160, 40},
    {"标签_QQ群", "QQ群", 210, 44},
    {"标签_联系作者", "联系作者", 263, 60},
};

}  // namespace

AboutWindow::AboutWindow(const base::AboutSettings& about, base::SystemServices& services) {
    widgets::SetUpSideWindow(this, QStringLiteral("AboutWindow"), QRect(50, 50, 460, 280),
                             QStringLiteral("关务"));
    auto* cross = widgets::AddCloseButton(this, QStringLiteral("关闭"), QRect(430, 4, 26, 26));
    connect(cross, &QPushButton::clicked, this, &QWidget::close);

    auto* logo =
        widgets::AddLabel(this, QStringLiteral("图片框_logo"), QString(), QRect(125, 75, 80, 80));
    logo->setPixmap(Logo());
    widgets::AddLabel(this, QStringLiteral("标签1"), QStringLiteral("栗舟"),
                      QRect(229, 86, 120, 30))
        ->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    widgets::AddLabel(this, QStringLiteral("标签2"), QStringLiteral("版本：" LIZHOU_VERSION ".0.0"),
                      QRect(203, 121, 160, 20));

    widgets::ClickLabel* links[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Link& link = kLinks[i];
        links[i] =
            widgets::AddClickLabel(this, QString::fromUtf8(link.name), QString::fromUtf8(link.text),
                                   QRect(link.left, 190, link.width, 20));
        links[i]->setStyleSheet(QStringLiteral("color: rgb(30,100,200);"));
    }
    widgets::AddPanel(this, QStringLiteral("标签3"), QRect(203, 193, 1, 14), QColor(180, 180, 180));
    widgets::AddPanel(this, QStringLiteral("标签4"), QRect(256, 193, 1, 14), QColor(180, 180, 180));

    browser_ = new QWebEngineView(this);
    browser_->setObjectName(QStringLiteral("超文本浏览框1"));
    browser_->setGeometry(408, 40, 32, 32);
    browser_->hide();

    // 官网 has no action.
    connect(links[1], &widgets::ClickLabel::clicked, this, [this, address = about.userGroup] {
        browser_->load(QUrl(widgets::ToQString(address)));
    });
    connect(links[2], &widgets::ClickLabel::clicked, this,
            [&services, address = about.contact] { services.OpenInBrowser(address); });
}

}  // namespace side_windows::gui
