#pragma once
// What an episode of a collection-API play line plays. A line carries no platform: each
// episode plays as its own address asks.
#include <optional>
#include <vector>

#include "base/settings.h"
#include "extract/text.h"
#include "player/platform_rules.h"
#include "search/play_lines.h"
#include "search/play_source.h"

namespace player {

// The platforms' registered domain names ([markers] Tencent .. Wasu), which send an
// address to the parse interfaces.
std::vector<Text> PlatformDomains(const base::PlatformMarkers& markers);

// The host of an address ("v.qq.com" of "https://v.qq.com/x/1.html", also of the bare
// "v.qq.com/x/1.html"), lower case, without user or port.
Text HostOf(const Text& address);

// An address whose path ends in ".m3u8" plays as an HLS stream in the native player (NativeStream),
// ".mp4" directly (also the native player, PlaysNatively); an address whose host is one of the
// domains or under one goes through the parse prefix in use, as that platform's episodes do; any
// other page is opened as it is (an address without a scheme gets "http://").
PlayTarget LinePlayTarget(const Text& address, const std::vector<Text>& platformDomains,
                          const PlayContext& context);

// Whether the program plays the target in its own player: m3u8 streams (NativeStream
// targets), and direct .mp4 files (the mp4 platform's episodes, .mp4 addresses). platform:
// the hand-over's (HandOver::Platform), nullopt for a line.
bool PlaysNatively(std::optional<search::PlaySource> platform, const PlayTarget& target);

// Whether some episode of the line goes through the parse interfaces, so the interface
// buttons are offered for it as for that platform's episodes.
bool LineUsesInterfaces(const search::PlayLine& line, const std::vector<Text>& platformDomains);

}  // namespace player
