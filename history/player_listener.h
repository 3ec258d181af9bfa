#pragma once
// PlayerListener: the watch history listening to one player window. What it plays goes to
// a WatchRecorder, its skip marks to and from the store, all through the keeper's queue.
#include "history/record_keeper.h"
#include "history/watch_recorder.h"
#include "player/watch_listener.h"

namespace history {

class PlayerListener final : public player::WatchListener {
public:
    explicit PlayerListener(RecordKeeper& keeper) : keeper_(keeper), recorder_(keeper) {}

    void EpisodeStarted(const player::HandOver& handOver, const player::EpisodeRow& row,
                        bool tracksPosition, Start start) override;
    void PositionRead(double seconds, std::optional<double> length) override;
    void PlayerClosed() override;
    void ReadSkipMarks(const Text& title, const Text& source,
                       std::function<void(SkipMarks)> reply) override;
    void SaveSkipMark(const Text& title, const Text& source, bool intro, double seconds) override;

private:
    RecordKeeper& keeper_;
    WatchRecorder recorder_;
};

// A listener on keeper for each window a player host opens (the keeper must outlive them).
player::WatchListeners PlayerListeners(RecordKeeper& keeper);

}  // namespace history
