#pragma once
// The play lines of a collection-API detail answer: each vod_play_from entry names one
// whole episode list of vod_play_url, in the answer's order. Read once into items of label
// and address, which the details, the player and the history carry; the "label$address"
// texts are made from them only where such a text is shown or kept. Pure; GBK texts.
#include <string_view>
#include <vector>

#include "extract/text.h"

namespace search {

// One episode of a line: what the player lists, and what it plays.
struct LineItem {
    Text label;
    Text address;
    bool operator==(const LineItem&) const = default;
};

struct PlayLine {
    Text name;  // trimmed; "线路N" (N from 1, the line's place) when none is given
    std::vector<LineItem> items;  // in order
    bool operator==(const PlayLine&) const = default;
};

// from: vod_play_from; url: vod_play_url. The lists are split at "$$$", their items at
// "#"; names pair with lists in order, a list without a name is "线路N". Items are
// trimmed of blanks; empty items are skipped, and so is a list left without any.
std::vector<PlayLine> ReadPlayLines(std::string_view from, std::string_view url);

// One "label$address" item: the label before the first "$" and the address after it, up
// to a further "$" if any (the line's flag, as many answers repeat it). An item without
// "$" is both.
LineItem ReadLineItem(std::string_view item);

// The item as a text again: "label$address"; an item that is its own label (written
// without "$") is its address alone. ReadLineItem gives the item back.
Text LineItemText(const LineItem& item);

// A line's episode list as the history keeps it and 复制[站长专用] copies it: each item's
// text ending "\r\n".
Text EpisodeListText(const std::vector<LineItem>& items);
// Such a list read back: one item a line; empty lines are skipped.
std::vector<LineItem> ReadEpisodeList(std::string_view text);

}  // namespace search
