/*
 * Turns a play target's address into a URL and starts loading it in the web view.
 */
#include "player/gui/play_page.h"

#include <QUrl>
#include <QWebEngineView>

#include "widgets/qt_text.h"

namespace player::gui {

void LoadPlayTarget(QWebEngineView& playPage, const PlayTarget& target) {
    playPage.setUrl(QUrl(widgets::ToQString(target.address)));
}

}  // namespace player::gui
