#pragma once
// How the player treats each play platform: whether the interface buttons stay covered,
// how the episode text is prepared and split into rows, and what an episode plays.
#include <optional>
#include <vector>

#include "extract/text.h"

namespace player {

enum class Preparation {
    RemoveDollar,       // every "$" removed, letter case respected
    RemoveDollarAndHd,  // every "$" and every "hd" in any letter case removed
};

enum class PlayMode {
    ParseInterface,  // ParsePrefix + episode address
    Direct,          // the episode address itself
    NativeStream,    // the episode's HLS stream, played by the program's own (native) player
    OtherEndpoint,   // OtherParseEndpoint + "/jx/?url=" + episode address
};

struct PlatformRule {
    Text platform;   // CurrentPlatform
    bool maskStays;  // the mask keeps covering the interface buttons
    Preparation preparation;
    char splitLetter;  // matched in either letter case
    PlayMode play;
};

// In the order the opening compares CurrentPlatform with them.
const std::vector<PlatformRule>& PlatformRules();
// nullptr when the name is none of the twelve (the list stays empty).
const PlatformRule* PlatformRuleFor(const Text& platform);

struct EpisodeRow {
    Text label;    // column 集数: the line before its first split letter
    Text address;  // column 地址: the split letter followed by the rest up to the CR
};

Text PrepareEpisodeText(const PlatformRule& rule, const Text& episodeText);
// The rows the episode list shows for a platform; a line without the split letter or
// without its CR gives no row.
std::vector<EpisodeRow> EpisodeRows(const Text& platform, const Text& episodeText);

// What the play page is given for a chosen episode.
struct PlayTarget {
    PlayMode mode;
    Text address;  // for NativeStream the media address; otherwise the page to load
};

struct PlayContext {
    Text parsePrefix;         // prefix of the interface in use
    Text otherParseEndpoint;  // setting, no trailing "/"
    bool nativeStreamsPlayable =
        true;  // false: m3u8 goes to the prefix (the window plays it itself)
};

// nullopt for a name that is none of the twelve.
std::optional<PlayTarget> PlayTargetFor(const Text& platform, const Text& episodeAddress,
                                        const PlayContext& context);

// An interface button reloads the row through its prefix, whatever the platform.
Text InterfacePlayAddress(const Text& parsePrefix, const Text& episodeAddress);

}  // namespace player
