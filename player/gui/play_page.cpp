#include "player/gui/play_page.h"

#include <QFile>
#include <QUrl>
#include <QWebEngineView>

#include "widgets/qt_text.h"

namespace player::gui {
namespace {

QString Resource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The page with hls.js written into it: a page given as text cannot load scripts of the
// program's own.
const QString& HlsPage() {
    static const QString page = [] {
        QString html = Resource(QStringLiteral(":/player/hls_player.html"));
        html.replace(QStringLiteral("<script src=\"hls.min.js\"></script>"),
                     QStringLiteral("<script>") + Resource(QStringLiteral(":/player/hls.min.js")) +
                         QStringLiteral("</script>"));
        return html;
    }();
    return page;
}

}  // namespace

bool HlsPageAvailable() {
    static const bool available =
        !Resource(QStringLiteral(":/player/hls.min.js")).trimmed().isEmpty();
    return available;
}

void LoadPlayTarget(QWebEngineView& playPage, const PlayTarget& target) {
    const QUrl address(widgets::ToQString(target.address));
    if (target.mode == PlayMode::HlsPage)
        playPage.setHtml(HlsPage(), address);
    else
        playPage.setUrl(address);
}

}  // namespace player::gui
