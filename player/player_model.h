#pragma once
// One player window's state and the answers to its events, without the window: the rows
// it lists, what an episode choice or an interface button plays, the advert countdown.
// The window shows what this says and keeps nothing of its own.
#include <optional>
#include <vector>

#include "extract/text.h"
#include "player/advert_countdown.h"
#include "player/hand_over.h"
#include "player/parse_interfaces.h"
#include "player/platform_rules.h"

namespace player {

// What the window does when an episode starts: load the target, set the countdown to
// "5" and show the advert picture read from advertAddress.
struct Playback {
    PlayTarget target;
    Text advertAddress;
};

class PlayerModel final {
public:
    // The window opens on the hand-over: interface 1 chosen, the rows listed, none selected.
    PlayerModel(HandOver handOver, Text configDocument, Text otherParseEndpoint,
                bool nativeStreamsPlayable = true);

    const HandOver& Hand() const { return handOver_; }
    const std::vector<EpisodeRow>& Rows() const { return rows_; }
    // The window caption; also the title label until an episode is chosen.
    Text Caption() const { return WindowTitle(handOver_); }
    const Text& TitleLabel() const { return titleLabel_; }
    std::optional<int> SelectedRow() const { return selected_; }
    const InterfaceChoice& Interfaces() const { return interfaces_; }
    const AdvertCountdown& Countdown() const { return countdown_; }
    bool AdvertVisible() const { return advertVisible_; }

    // A row of the list (0-based) became current; nothing happens for a row that is not
    // there. m3u8 rows play in the native player.
    std::optional<Playback> SelectRow(int row);
    // Interface button n: the prefix and highlight always change; with a row selected the
    // row is reloaded through the new prefix, whatever the platform.
    std::optional<Playback> ChooseInterface(int n);
    // The one-second timer; true when the advert is to be hidden now.
    bool Tick();

    // The hand-over of the title's next line (换下一条线路); nullopt after the last line
    // and for a platform's episodes.
    std::optional<HandOver> NextLine() const;
    // The row after the selected one; nullopt at the end of the list.
    std::optional<int> RowAfter(int step) const;

    // "打开网页观看": the selected episode's own address.
    std::optional<Text> BrowserAddress() const;
    // "复制[站长专用]": the platform's episode text as handed over.
    std::optional<Text> CopyText() const { return handOver_.CurrentEpisodes(); }

private:
    Playback Start(PlayTarget target);

    HandOver handOver_;
    Text configDocument_;
    Text otherParseEndpoint_;
    bool nativeStreamsPlayable_;
    InterfaceChoice interfaces_;
    std::vector<EpisodeRow> rows_;
    std::optional<int> selected_;
    Text titleLabel_;
    AdvertCountdown countdown_;
    bool advertVisible_ = false;
};

}  // namespace player
