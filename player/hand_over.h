#pragma once
// The values the result details hand to the player window before opening it, and the
// texts the player builds from them.
#include <optional>
#include <utility>
#include <vector>

#include "extract/text.h"
#include "player/other_source.h"
#include "search/play_lines.h"
#include "search/play_source.h"

namespace player {

// A collection-API row's chosen play line, whose episodes play as their addresses ask.
struct LineHandOver {
    LineHandOver(search::PlayLine chosen, std::vector<Text> domains,
                 std::vector<search::PlayLine> lines = {}, std::size_t index = 0)
        : line(std::move(chosen)),
          platformDomains(std::move(domains)),
          titleLines(std::move(lines)),
          lineIndex(index) {}

    search::PlayLine line;
    std::vector<Text> platformDomains;  // addresses under these go to the parse interfaces
    // Every line of the same title, and the place of this one among them: 换下一条线路
    // opens the next.
    std::vector<search::PlayLine> titleLines;
    std::size_t lineIndex = 0;
};

// Either a platform's episodes (one of the twelve, named by currentPlatform) or a
// collection-API row's line (line set; currentPlatform is then only the line's name, which
// may be any text, "m3u8" too).
struct HandOver {
    Text currentPlatform;  // a play source name: "腾讯" .. "其他"; for a line, its name
    Text currentTitle;     // 名称 of the selected result
    search::EpisodeTexts episodeTexts;
    std::optional<LineHandOver> line;  // set for a collection-API row
    // Where the episodes came from, for the watch history: the result's 来源 and its detail
    // address ("" when the opener does not know them).
    Text source;
    Text detailAddress;
    // A title's row: its other sources, best first, which 换源 offers.
    std::vector<OtherSource> otherSources{};

    // The platform whose episodes these are; nullopt for a line, whatever it is called,
    // and for a name that is none of the twelve.
    std::optional<search::PlaySource> Platform() const;
    // The episode text of CurrentPlatform (of the line: its items, each ending "\r\n");
    // nullopt when the name is none of the twelve.
    std::optional<Text> CurrentEpisodes() const;
};

// Window caption and title label at opening: title + "『来自" + platform + "』".
Text WindowTitle(const HandOver& handOver);
// Title label while an episode plays: the window title + "（ 正在播放-" + label + " ）".
Text PlayingTitle(const HandOver& handOver, const Text& episodeLabel);

}  // namespace player
