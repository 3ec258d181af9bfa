#pragma once
// 换源: playing the same episode from another source of the title. Pure, Qt-free: the
// player (and its failure panel's "next source") asks the other source's detail and then
// picks here what to play there.
#include <cstddef>
#include <optional>
#include <vector>

#include "extract/text.h"
#include "player/hand_over.h"
#include "player/other_source.h"
#include "search/play_lines.h"

namespace player {

// The episode number a label names: "第12集", "12", "EP12", "第 3 期" give 12, 12, 12, 3;
// nullopt when it names none (a film's "HD", "正片").
std::optional<int> EpisodeNumber(const Text& label);

// Where to play on the other source.
struct EpisodePick {
    std::size_t line = 0;     // into its lines
    std::size_t episode = 0;  // into that line's items
};

// The episode of lines that stands for the one playing (label): the same label on the line
// of the same name, else on any line; else the same number; else the first episode of the
// first line (lineName's line first when there is one). nullopt when lines hold none.
std::optional<EpisodePick> PickSameEpisode(const std::vector<search::PlayLine>& lines,
                                           const Text& label, const Text& lineName = {});

// A film (a single episode on the line playing) is resumed at the same position on the
// other source; an episode of a series starts from its beginning.
std::optional<double> PositionOnOtherSource(std::size_t episodesOnLine,
                                            std::optional<double> position);

// The source after `current` (an index into others, nullopt: the one playing is none of
// them) for "换下一个来源"; nullopt when there is no further one.
std::optional<std::size_t> NextSource(const std::vector<OtherSource>& others,
                                      std::optional<std::size_t> current);

// The hand-over of the chosen other source's line: the title as that source names it, its
// 来源 and detail address; its own other sources are the rest, the one left first.
HandOver SwitchedHandOver(const HandOver& playing, std::size_t other, const search::PlayLine& line);

}  // namespace player
