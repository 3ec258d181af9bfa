#include "player/hand_over.h"

namespace player {

std::optional<Text> HandOver::CurrentEpisodes() const {
    const auto source = search::PlaySourceNamed(currentPlatform);
    if (!source) return std::nullopt;
    return search::EpisodesOf(episodeTexts, *source);
}

Text WindowTitle(const HandOver& handOver) {
    return handOver.currentTitle + "『来自" + handOver.currentPlatform + "』";
}

Text PlayingTitle(const HandOver& handOver, const Text& episodeLabel) {
    return handOver.currentTitle + "『来自" + handOver.currentPlatform + "』（ 正在播放-" + episodeLabel + " ）";
}

}  // namespace player
