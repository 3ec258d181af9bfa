/*
 * Holds the state of one player window: its episode rows, the selected row, the interface in use,
 * the advert and its countdown. The rows are filled once, on construction, from a line or from the
 * current platform's episode text. SelectRow and ChooseInterface both end in Start, which hands
 * back what to play together with the advert picture. NextLine and RowAfter only work out where to
 * go next and change nothing.
 */
#include "player/player_model.h"

#include <utility>

#include "player/line_play.h"

namespace player {

// interfaces_ is built from the member configDocument_, as the parameter has been moved from by
// then. The class must therefore declare configDocument_ before interfaces_.
PlayerModel::PlayerModel(HandOver handOver, Text configDocument, Text otherParseEndpoint,
                         bool nativeStreamsPlayable)
    : handOver_(std::move(handOver)),
      configDocument_(std::move(configDocument)),
      otherParseEndpoint_(std::move(otherParseEndpoint)),
      nativeStreamsPlayable_(nativeStreamsPlayable),
      interfaces_(configDocument_) {
    if (handOver_.line) {
        for (const search::LineItem& item : handOver_.line->line.items)
            rows_.push_back({item.label, item.address});
    } else if (const auto text = handOver_.CurrentEpisodes()) {
        rows_ = EpisodeRows(handOver_.currentPlatform, *text);
    }
    titleLabel_ = WindowTitle(handOver_);
}

// Each playback shows the advert again and counts down from the beginning, also when an interface
// button merely reloads the same row.
Playback PlayerModel::Start(PlayTarget target) {
    countdown_.Restart();
    advertVisible_ = true;
    return {std::move(target), AdvertPictureAddress(configDocument_)};
}

std::optional<Playback> PlayerModel::SelectRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
    selected_ = row;
    const EpisodeRow& episode = rows_[row];
    titleLabel_ = PlayingTitle(handOver_, episode.label);
    // Takes the prefix in use at this moment, so an interface chosen before any row was selected
    // applies to the first one.
    const PlayContext context{interfaces_.ParsePrefix(), otherParseEndpoint_,
                              nativeStreamsPlayable_};
    const auto target = handOver_.line
                            ? std::optional(LinePlayTarget(
                                  episode.address, handOver_.line->platformDomains, context))
                            : PlayTargetFor(handOver_.currentPlatform, episode.address, context);
    if (!target) return std::nullopt;  // no rows exist for an unknown platform
    return Start(*target);
}

std::optional<Playback> PlayerModel::ChooseInterface(int n) {
    if (n < 1 || n > kInterfaceCount) return std::nullopt;
    // Done before the selection is checked: without a row nothing plays, but the new prefix is
    // kept for the next SelectRow.
    interfaces_.Choose(n, selected_.has_value());
    if (!selected_) return std::nullopt;
    const Text& address = rows_[*selected_].address;
    return Start(
        {PlayMode::ParseInterface, InterfacePlayAddress(interfaces_.ParsePrefix(), address)});
}

bool PlayerModel::Tick() {
    const bool hide = countdown_.Tick();
    // Only the tick that reports the hiding clears the flag; Start sets it again.
    if (hide) advertVisible_ = false;
    return hide;
}

std::optional<HandOver> PlayerModel::NextLine() const {
    if (!handOver_.line) return std::nullopt;
    const LineHandOver& line = *handOver_.line;
    // With three lines, index 1 leads to index 2, and index 2 gives nullopt.
    if (line.lineIndex + 1 >= line.titleLines.size()) return std::nullopt;
    // Works on a copy, so this model keeps its own line. Index, line and platform name must change
    // together, or the copy would describe two lines at once.
    HandOver next = handOver_;
    next.line->lineIndex = line.lineIndex + 1;
    next.line->line = line.titleLines[next.line->lineIndex];
    next.currentPlatform = next.line->line.name;
    return next;
}

// With ten rows and row 9 selected, a step of 1 gives nullopt and -1 gives 8. The selection moves
// only when SelectRow is called with the result.
std::optional<int> PlayerModel::RowAfter(int step) const {
    if (!selected_) return std::nullopt;
    const int row = *selected_ + step;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
    return row;
}

// The row's address as listed, without a parse prefix.
std::optional<Text> PlayerModel::BrowserAddress() const {
    if (!selected_) return std::nullopt;
    return rows_[*selected_].address;
}

}  // namespace player
