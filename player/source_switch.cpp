/*
 * Finds what to play when a title is taken from another source. An episode is matched by its whole
 * label first, then by the number in it, over the lines in one order that puts the line of the
 * same name first. The functions keep no state; the result is a hand-over that replaces the one
 * playing.
 */
#include "player/source_switch.h"

#include <cctype>

namespace player {
namespace {

std::optional<std::size_t> FindLabel(const search::PlayLine& line, const Text& label) {
    for (std::size_t i = 0; i < line.items.size(); ++i)
        if (line.items[i].label == label) return i;
    return std::nullopt;
}

std::optional<std::size_t> FindNumber(const search::PlayLine& line, int number) {
    for (std::size_t i = 0; i < line.items.size(); ++i)
        if (EpisodeNumber(line.items[i].label) == number) return i;
    return std::nullopt;
}

// The lines to look through: the one of the same name first, then the others in order.
std::vector<std::size_t> LineOrder(const std::vector<search::PlayLine>& lines,
                                   const Text& lineName) {
    // Two passes, so each index comes exactly once: names A, B, A with lineName A give 0, 2, 1. An
    // empty lineName leaves the order as it is.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lineName.empty() && lines[i].name == lineName) order.push_back(i);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lineName.empty() || lines[i].name != lineName) order.push_back(i);
    return order;
}

}  // namespace

std::optional<int> EpisodeNumber(const Text& label) {
    // The one run of digits in the label; a double-byte character is stepped over whole.
    std::optional<int> number;
    for (std::size_t i = 0; i < label.size();) {
        const unsigned char c = static_cast<unsigned char>(label[i]);
        if (c >= 0x80) {
            i += 2;
            continue;
        }
        if (!std::isdigit(c)) {
            ++i;
            continue;
        }
        if (number) return std::nullopt;  // two numbers ("2023第3集"): none is sure
        // The bound keeps value from overflowing. In "1234567" it stops at 123456, and the outer
        // loop takes the 7 for a second number, so the label gives nullopt.
        int value = 0;
        for (; i < label.size() && std::isdigit(static_cast<unsigned char>(label[i])) &&
               value < 100000;
             ++i)
            value = value * 10 + (label[i] - '0');
        number = value;
    }
    return number;
}

std::optional<EpisodePick> PickSameEpisode(const std::vector<search::PlayLine>& lines,
                                           const Text& label, const Text& lineName) {
    const std::vector<std::size_t> order = LineOrder(lines, lineName);
    // Labels are tried on all lines before numbers are: "第12集" on another line wins over "12" on
    // the line of the same name.
    for (const std::size_t line : order)
        if (const auto episode = FindLabel(lines[line], label)) return EpisodePick{line, *episode};
    if (const auto number = EpisodeNumber(label))
        for (const std::size_t line : order)
            if (const auto episode = FindNumber(lines[line], *number))
                return EpisodePick{line, *episode};
    for (const std::size_t line : order)
        if (!lines[line].items.empty()) return EpisodePick{line, 0};
    return std::nullopt;
}

std::optional<double> PositionOnOtherSource(std::size_t episodesOnLine,
                                            std::optional<double> position) {
    return episodesOnLine == 1 ? position : std::nullopt;
}

std::optional<std::size_t> NextSource(const std::vector<OtherSource>& others,
                                      std::optional<std::size_t> current) {
    // Of three others, current 1 gives 2, and current 2 gives nullopt.
    const std::size_t next = current ? *current + 1 : 0;
    return next < others.size() ? std::optional(next) : std::nullopt;
}

HandOver SwitchedHandOver(const HandOver& playing, std::size_t other,
                          const search::PlayLine& line) {
    const OtherSource& chosen = playing.otherSources.at(other);
    HandOver next;
    next.currentPlatform = line.name;
    next.currentTitle = playing.currentTitle;
    next.source = chosen.source;
    next.detailAddress = chosen.detailAddress;
    next.line =
        LineHandOver{line, playing.line ? playing.line->platformDomains : std::vector<Text>{}};
    // The two sources swap places: playing A with others B, C and other = 1 gives C with others A,
    // B, so A can be chosen again.
    next.otherSources.push_back({playing.source, playing.detailAddress, playing.currentTitle});
    for (std::size_t i = 0; i < playing.otherSources.size(); ++i)
        if (i != other) next.otherSources.push_back(playing.otherSources[i]);
    return next;
}

}  // namespace player
