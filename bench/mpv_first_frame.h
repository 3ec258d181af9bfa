#pragma once
// The mpv program's own first frame: mpv started with a JSON IPC socket, the clock running
// from the start of the process to mpv's "playback-restart" event (its first frame out,
// as libmpv's MPV_EVENT_PLAYBACK_RESTART for a player that embeds it), then mpv told to quit.
#include <string>
#include <vector>

namespace bench {

struct FirstFrame {
    bool shown = false;
    double seconds = 0;  // from the start of the process; 0 when no frame came
};

// command: mpv and its options and target, without --input-ipc-server (added here).
// timeoutSeconds: given up (mpv killed) when no frame came by then.
FirstFrame MpvFirstFrame(std::vector<std::string> command, double timeoutSeconds = 30);

}  // namespace bench
