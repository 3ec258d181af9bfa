#pragma once
// Gives the play page what a play target says. m3u8 episodes play in the program's own
// HLS page (hls.js), loaded at the stream's own address so that the stream's server
// needs to allow nothing for the page to read it.
#include "player/platform_rules.h"

class QWebEngineView;

namespace player::gui {

void LoadPlayTarget(QWebEngineView& playPage, const PlayTarget& target);

// False when hls.js could not be installed at build time.
bool HlsPageAvailable();

}  // namespace player::gui
