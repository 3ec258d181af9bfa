/*
 * Keeps a target's address as it is, or wraps an HLS stream into the local page's query.
 */
#include "player/gui/play_page_address.h"

#include <QUrlQuery>

#include "app/gui/qt_text.h"

namespace player::gui {

QUrl PlayPageAddress(const PlayTarget& target) {
    const QString address = app::gui::ToQString(target.address);
    if (target.mode != PlayMode::HlsPage) return QUrl(address);
    QUrl page(QString::fromLatin1(kHlsPage));
    QUrlQuery query;
    // Encoded first, so the stream's own & stays inside src: a&b becomes a%26b.
    query.addQueryItem(QStringLiteral("src"), QString::fromLatin1(QUrl::toPercentEncoding(address)));
    page.setQuery(query);
    return page;
}

}  // namespace player::gui
