/*
 * Passes one player window's events to a watch recorder and its skip marks to and from the store.
 * Skip marks are read and saved by jobs on the same keeper, so a read asked for after a save finds
 * the saved mark.
 */
#include "history/player_listener.h"

#include <utility>

namespace history {

void PlayerListener::EpisodeStarted(const player::HandOver& handOver, const player::EpisodeRow& row,
                                    bool tracksPosition, Start start) {
    recorder_.EpisodeStarted(
        handOver, row, tracksPosition,
        start == Start::Resumed ? WatchRecorder::Start::Resumed : WatchRecorder::Start::New);
}

void PlayerListener::PositionRead(double seconds, std::optional<double> length) {
    recorder_.PositionRead(seconds, length);
}

void PlayerListener::PlayerClosed() { recorder_.PlayerClosed(); }

void PlayerListener::ReadSkipMarks(const Text& title, const Text& source,
                                   std::function<void(SkipMarks)> reply) {
    // The reply holds nothing of this listener, which may be gone before the keeper runs it.
    keeper_.Post([title, source, reply = std::move(reply)](RecordStore& store) {
        const RecordStore::SkipMarks marks = store.SkipMarksOf(title, source);
        // The store's marks are copied field by field into the player's own type. The reply runs
        // inside the keeper's job, so a caller with window state has to get back to its own
        // thread.
        reply({marks.introEnd, marks.outroStart});
    });
}

void PlayerListener::SaveSkipMark(const Text& title, const Text& source, bool intro,
                                  double seconds) {
    keeper_.Post([title, source, intro, seconds](RecordStore& store) {
        store.SaveSkipMark(title, source, intro, seconds);
    });
}

// Each call of the returned function makes a new listener with a recorder of its own; they share
// only the keeper, held by reference.
player::WatchListeners PlayerListeners(RecordKeeper& keeper) {
    return [&keeper] { return std::make_unique<PlayerListener>(keeper); };
}

}  // namespace history
