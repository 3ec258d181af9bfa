#pragma once
// The one player window of the program and its PlayerOpen flag. Opening replaces an open
// window (without its close steps); "×" clears the flag, ends the window and brings the
// main window back through the callback.
#include <QPointer>
#include <filesystem>
#include <functional>

#include "base/system_services.h"
#include "player/gui/player_window.h"

namespace player::gui {

class PlayerHost final {
public:
    PlayerHost(base::SystemServices& services, Text otherParseEndpoint,
               std::function<void()> restoreMainWindow);
    ~PlayerHost();
    PlayerHost(const PlayerHost&) = delete;
    PlayerHost& operator=(const PlayerHost&) = delete;

    // Every window opened from now on records what it plays there (the keeper must outlive
    // this host).
    void KeepHistory(history::RecordKeeper& keeper) { keeper_ = &keeper; }
    // Volume, speed and AutoNext are read from and written to this lizhou.ini ([player]).
    void KeepPreferences(std::filesystem::path iniFile);
    // [player] RemoveAdverts for every window opened from now on.
    void RemoveAdverts(bool remove) { removeAdverts_ = remove; }

    // Opens the window on the hand-over, not modal, and shows it.
    PlayerWindow* Open(const HandOver& handOver, const Text& configDocument);

    // PlayerOpen: a window exists and "×" has not been clicked on it.
    bool PlayerOpen() const { return !window_.isNull(); }
    PlayerWindow* Window() const { return window_; }

private:
    void Close();
    void OpenNextLine(const HandOver& handOver, int row);

    base::SystemServices& services_;
    const Text otherParseEndpoint_;
    const std::function<void()> restoreMainWindow_;
    QPointer<PlayerWindow> window_;
    history::RecordKeeper* keeper_ = nullptr;
    std::filesystem::path preferencesFile_;
    PlayPreferences preferences_;
    Text configDocument_;
    bool removeAdverts_ = true;  // of the last opening, for the next line's window
};

}  // namespace player::gui
