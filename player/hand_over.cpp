/*
 * Works out which episode text a handed-over result plays, and builds the player's captions from
 * its title and platform name.
 */
#include "player/hand_over.h"

#include "extract/gbk_literal.h"

namespace player {

std::optional<search::PlaySource> HandOver::Platform() const {
    // Tested before the name, since a line may be called the same as a platform.
    if (line) return std::nullopt;
    return search::PlaySourceNamed(currentPlatform);
}

std::optional<Text> HandOver::CurrentEpisodes() const {
    if (line) return search::EpisodeListText(line->line.items);
    const auto playSource = Platform();
    if (!playSource) return std::nullopt;
    return search::EpisodesOf(episodeTexts, *playSource);
}

Text WindowTitle(const HandOver& handOver) {
    return handOver.currentTitle + "『来自"_gbk + handOver.currentPlatform + "』"_gbk;
}

Text PlayingTitle(const HandOver& handOver, const Text& episodeLabel) {
    return handOver.currentTitle + "『来自"_gbk + handOver.currentPlatform + "』（ 正在播放-"_gbk +
           episodeLabel + " ）"_gbk;
}

}  // namespace player
