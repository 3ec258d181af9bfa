/*
 * Builds the about window once, in its constructor: the title strip and cross, a logo painted in
 * code, the name and version, and a row of links. The links come from a table, and their actions
 * are connected afterwards by table index. One link loads its page into a browser view that stays
 * hidden, another hands its address to the platform. Both addresses are copied out of the
 * settings, which need not outlive the constructor.
 */
#include "windows/gui/about_window.h"

#include <QPainter>
#include <QPixmap>
#include <QUrl>
#include <QWebEngineView>

#include "widgets/qt_text.h"
#include "windows/gui/window_parts.h"

namespace windows::gui {
namespace {

// The logo: the product's first character on a green rounded square.
QPixmap Logo() {
    QPixmap logo(80, 80);
    logo.fill(Qt::transparent);
    QPainter painter(&logo);
    painter.setRenderHint(QPainter::Antialiasing);
    // The same values as kBrandGreen.
    painter.setBrush(QColor(46, 139, 87));
    painter.setPen(Qt::NoPen);
    // Leaves a margin of 2 pixels on each side of the 80-pixel picture, since 2 + 76 = 78.
    painter.drawRoundedRect(QRectF(2, 2, 76, 76), 16, 16);
    QFont font = painter.font();
    font.setPixelSize(46);
    font.setBold(true);
    painter.setFont(font);
    // Text is drawn with the pen, which was switched off for the square's outline; without this
    // line the character would not appear.
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, 80, 80), Qt::AlignCenter, QStringLiteral("栗"));
    return logo;
}

// Holds only what differs between the links; they share their top and height. The strings are
// UTF-8 and are converted when the labels are made.
struct Link {
    const char* name;
    const char* text;
    int left;
    int width;
};

// The order matters: the connections below pick links by index, so a new or moved row needs them
// changed, along with the array size and loop bound.
const Link kLinks[] = {
    {"标签_官网", "官网", 160, 40},
    {"标签_QQ群", "QQ群", 210, 44},
    {"标签_联系作者", "联系作者", 263, 60},
};

}  // namespace

AboutWindow::AboutWindow(const app::AboutSettings& about, app::Platform& platform) {
    SetUpSideWindow(this, QStringLiteral("AboutWindow"), QRect(50, 50, 460, 280), QStringLiteral("关务"));
    auto* cross = AddCloseButton(this, QStringLiteral("关闭"), QRect(430, 4, 26, 26));
    connect(cross, &QPushButton::clicked, this, &QWidget::close);

    auto* logo = AddLabel(this, QStringLiteral("图片框_logo"), QString(), QRect(125, 75, 80, 80));
    logo->setPixmap(Logo());
    AddLabel(this, QStringLiteral("标签1"), QStringLiteral("栗舟"), QRect(229, 86, 120, 30))
        ->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: bold;"));
    AddLabel(this, QStringLiteral("标签2"), QStringLiteral("版本：1.6.1.0.0"), QRect(203, 121, 160, 20));

    ClickLabel* links[3] = {};
    for (int i = 0; i < 3; ++i) {
        const Link& link = kLinks[i];
        links[i] = AddClickLabel(this, QString::fromUtf8(link.name), QString::fromUtf8(link.text),
                                 QRect(link.left, 190, link.width, 20));
        links[i]->setStyleSheet(QStringLiteral("color: rgb(30,100,200);"));
    }
    // Lines one pixel wide in the gaps between links: the first link ends at 160 + 40 = 200 and
    // the second starts at 210, so this one stands at 203.
    AddPanel(this, QStringLiteral("标签3"), QRect(203, 193, 1, 14), QColor(180, 180, 180));
    AddPanel(this, QStringLiteral("标签4"), QRect(256, 193, 1, 14), QColor(180, 180, 180));

    browser_ = new QWebEngineView(this);
    browser_->setObjectName(QStringLiteral("超文本浏览框1"));
    browser_->setGeometry(408, 40, 32, 32);
    // Hidden explicitly, so it stays hidden when the window is shown, yet it can still load a
    // page.
    browser_->hide();

    // 官网 has no action.
    connect(links[1], &ClickLabel::clicked, this,
            [this, address = about.userGroup] { browser_->load(QUrl(widgets::ToQString(address))); });
    // The platform is captured by reference and must outlive the window.
    connect(links[2], &ClickLabel::clicked, this,
            [&platform, address = about.contact] { platform.OpenInBrowser(address); });
}

}  // namespace windows::gui
