#include "player/hand_over.h"

#include "extract/gbk_literal.h"

namespace player {

std::optional<Text> HandOver::CurrentEpisodes() const {
    if (line) {
        Text text;
        for (const Text& item : line->line.items) text += item + "\r\n";
        return text;
    }
    const auto source = search::PlaySourceNamed(currentPlatform);
    if (!source) return std::nullopt;
    return search::EpisodesOf(episodeTexts, *source);
}

Text WindowTitle(const HandOver& handOver) {
    return handOver.currentTitle + "『来自"_gbk + handOver.currentPlatform + "』"_gbk;
}

Text PlayingTitle(const HandOver& handOver, const Text& episodeLabel) {
    return handOver.currentTitle + "『来自"_gbk + handOver.currentPlatform + "』（ 正在播放-"_gbk + episodeLabel + " ）"_gbk;
}

}  // namespace player
