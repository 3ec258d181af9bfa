#pragma once
// The address the play page loads for a play target. m3u8 episodes play in the program's
// own HLS page (hls.js), which gets the stream address as its "src" parameter.
#include <QUrl>

#include "player/platform_rules.h"

namespace player::gui {

inline constexpr char kHlsPage[] = "qrc:/player/hls_player.html";

QUrl PlayPageAddress(const PlayTarget& target);

}  // namespace player::gui
