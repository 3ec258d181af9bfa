#pragma once
// Gives the play page what a play target says: a parse interface's, the other endpoint's
// or a site's page. The streams the program plays itself (m3u8, mp4) go to the native
// player instead.
#include "player/platform_rules.h"

class QWebEngineView;

namespace player::gui {

void LoadPlayTarget(QWebEngineView& playPage, const PlayTarget& target);

}  // namespace player::gui
