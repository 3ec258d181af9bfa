#pragma once
// The one player window of the program and its PlayerOpen flag. Opening replaces an open
// window (without its close steps); "×" clears the flag, ends the window and brings the
// main window back through the callback.
#include <QPointer>
#include <filesystem>
#include <functional>
#include <optional>

#include "base/system_services.h"
#include "player/gui/player_window.h"
#include "player/watch_listener.h"

namespace player::gui {

class PlayerHost final {
public:
    PlayerHost(base::SystemServices& services, Text otherParseEndpoint,
               std::function<void()> restoreMainWindow);
    ~PlayerHost();
    PlayerHost(const PlayerHost&) = delete;
    PlayerHost& operator=(const PlayerHost&) = delete;

    // Every window opened from now on tells what it plays to a listener of its own, made by
    // listeners (the watch history's, which the shell hands over).
    void KeepHistory(WatchListeners listeners) { listeners_ = std::move(listeners); }
    // Volume, speed and AutoNext are read from and written to this lizhou.ini ([player]).
    void KeepPreferences(std::filesystem::path iniFile);
    // [player] RemoveAdverts for every window opened from now on.
    void RemoveAdverts(bool remove) { removeAdverts_ = remove; }

    // Told when an episode of a source plays (true) or fails to play (false), for the
    // source health; the failure is for the player's failure panel to tell.
    using PlayOutcome = std::function<void(const Text& source, bool played)>;
    void TellPlays(PlayOutcome tell) { tellPlays_ = std::move(tell); }
    // The source of the window's hand-over failed to play its episode.
    void PlayFailed() {
        if (tellPlays_ && window_ && window_->Model().Hand().line)
            tellPlays_(window_->Model().Hand().source, false);
    }

    // Opens the window on the hand-over, not modal, and shows it.
    PlayerWindow* Open(const HandOver& handOver, const Text& configDocument);

    // PlayerOpen: a window exists and "×" has not been clicked on it.
    bool PlayerOpen() const { return !window_.isNull(); }
    PlayerWindow* Window() const { return window_; }

private:
    void Close();
    // 换源: the window playing gives way to one on the other source's line, which plays
    // the episode at episodeAddress (from position for a film).
    void SwitchSource(const HandOver& handOver, const Text& episodeAddress,
                      std::optional<double> position);
    void OpenNextLine(const HandOver& handOver, int row);

    base::SystemServices& services_;
    const Text otherParseEndpoint_;
    const std::function<void()> restoreMainWindow_;
    QPointer<PlayerWindow> window_;
    Text configDocument_;  // of the last opening, for a switch of source or line
    PlayOutcome tellPlays_;
    WatchListeners listeners_;
    std::filesystem::path preferencesFile_;
    PlayPreferences preferences_;
    bool removeAdverts_ = true;  // of the last opening, for the next line's window
};

}  // namespace player::gui
