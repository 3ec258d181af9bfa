#pragma once
// The play lines of a collection-API detail answer: each vod_play_from entry names one
// whole episode list of vod_play_url, in the answer's order. Pure; GBK texts.
#include <string_view>
#include <vector>

#include "extract/text.h"

namespace search {

struct PlayLine {
    Text name;                // trimmed; "线路N" (N from 1, the line's place) when none is given
    std::vector<Text> items;  // "label$address" (or an item without "$" as it stands), in order
};

// from: vod_play_from; url: vod_play_url. The lists are split at "$$$", their items at
// "#"; names pair with lists in order, a list without a name is "线路N". Items are
// trimmed of blanks; empty items are skipped, and so is a list left without any.
std::vector<PlayLine> ReadPlayLines(std::string_view from, std::string_view url);

// One item split into what the player lists: the label before the first "$" and the
// address after it, up to a further "$" if any. An item without "$" is both.
struct LineEpisode {
    Text label;
    Text address;
};
LineEpisode SplitLineItem(std::string_view item);

}  // namespace search
