#pragma once
// StreamPreparer: makes an episode address ready for the native player (libmpv).
//
// How the player uses it: the player window holds one
//     widgets::WindowJob<player::StreamPreparer> prepare_{this};
// and, for an episode it plays itself (an .m3u8 or .mp4 address), starts
//     prepare_->Start({address, settings.removeAdverts, timeout, quality},
//                     prepare_.ReportsTo<player::StreamSink>(*this));
// StreamPrepared(stream) then comes on the window's thread, once. When stream.Ok(), the
// player loads stream.target into mpv with stream.mpvOptions as the file's own options
// (`loadfile TARGET replace OPTIONS` with OPTIONS = LoadfileOptions(stream); never as
// global options: they hold for this target only) and shows stream.qualities (a master
// playlist's variants, highest first; the one played is stream.quality; choosing another
// starts a new preparation with its index) and stream.filmSeconds as the length. Otherwise
// it shows "播放失败：" + stream.reason with 重试 and 换下一条线路; stream.failure says what kind
// of failure it was.
//
// For an .m3u8 address the worker fetches the playlist with the program's fetch routine
// (redirects followed by hand, so relative addresses resolve against where the playlist
// really is), follows a master playlist to the variant asked for (the highest by default),
// removes spliced adverts (when asked) and writes the media playlist, every address
// absolute, into a temporary folder the preparer owns; target is that file. Any other
// address (.mp4) is handed over as it is, without a fetch: mpv reads it and tells its own
// failures. So is a playlist that mpv must read itself: a live one (no #EXT-X-ENDLIST) and
// a master whose sound or subtitles lie in playlists of their own (mpvOptions then carry
// the chosen quality's bandwidth as hls-bitrate). The folder and its files go when the
// preparer is destroyed, after its jobs.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "extract/text.h"
#include "jobs/report_to.h"
#include "jobs/worker.h"

namespace player {

struct StreamRequest {
    Text address;  // the episode's address as the core holds it (GBK)
    bool removeAdverts = true;
    int timeoutSeconds = 15;  // per fetch: to connect, then between parts of the answer
    // The variant to play, an index into the qualities of an earlier report of the same
    // address; none (or past the end): the highest.
    std::optional<std::size_t> quality;
};

enum class StreamFailure {
    None,
    Connect,      // the host could not be reached (refused, not found, bad address)
    Timeout,      // no answer in time
    Broken,       // the connection broke before the whole answer came
    HttpStatus,   // an HTTP error status (httpStatus)
    NotPlaylist,  // the answer is no HLS playlist, or one without a single segment
    LocalFile,    // the cleaned playlist could not be written
};

struct StreamQuality {
    Text label;  // "1080p", or "2500 kbps" when the playlist gives no resolution
    long long bandwidth = 0;
    int width = 0, height = 0;
    std::string address;  // the variant's media playlist, absolute (UTF-8)
};

struct PreparedStream {
    StreamFailure failure = StreamFailure::None;
    long httpStatus = 0;  // for HttpStatus (and the last answer's status otherwise)
    Text reason;          // GBK, what follows "播放失败：", e.g. "HTTP 404"

    std::string target;  // what mpv loads (UTF-8): the cleaned playlist's path, or the address
    bool localPlaylist = false;  // target is the cleaned playlist in the preparer's folder
    // mpv's options for this target only (a local playlist is read by FFmpeg's HLS reader,
    // which must be told it may fetch its segments over the network).
    std::vector<std::pair<std::string, std::string>> mpvOptions;
    std::vector<StreamQuality> qualities;  // highest first; empty without a master playlist
    std::size_t quality = 0;               // the one target plays
    double filmSeconds = 0;                // the playlist's length without its adverts; 0: unknown
    double droppedAdvertSeconds = 0;
    int droppedAdvertRuns = 0;

    bool Ok() const { return failure == StreamFailure::None; }
};

class StreamSink {
public:
    virtual ~StreamSink() = default;
    virtual void StreamPrepared(const PreparedStream& stream) = 0;
};

// The preparation itself, on the calling thread (the worker runs it; tests and the
// benchmark call it directly). folder: where the cleaned playlist is written.
PreparedStream PrepareStream(const StreamRequest& request, const std::filesystem::path& folder,
                             std::stop_token stop);

// A short English name for logs and the command line ("connect", "http-status", ...).
std::string_view StreamFailureName(StreamFailure failure);

// stream.mpvOptions as mpv 0.35's `loadfile TARGET replace OPTIONS` takes them:
// "key=[value],..." (the brackets keep a value's own commas, nested ones included).
std::string LoadfileOptions(const PreparedStream& stream);

// stream.mpvOptions as mpv 0.35's `loadfile TARGET replace OPTIONS` takes them:
// "key=[value],..." (the brackets keep a value's own commas, nested ones included).
std::string LoadfileOptions(const PreparedStream& stream);

// True when the address's path ends in ".m3u8" (any letter case): an HLS playlist.
bool IsHlsAddress(const Text& address);

class StreamPreparer final {
public:
    StreamPreparer();
    // A new start supersedes the preparation still running (its fetch is aborted, its
    // report dropped).
    void Start(const StreamRequest& request, jobs::ReportTo<StreamSink> reportTo);
    void Stop() { worker_.Stop(); }
    void Join() { worker_.Join(); }
    // The temporary folder of the cleaned playlists (made at the first one).
    const std::filesystem::path& Folder() const { return folder_.path; }

private:
    // Removes the folder when it goes, which is after the worker (declared below it) has
    // stopped and collected every job.
    struct OwnedFolder {
        std::filesystem::path path;
        OwnedFolder();
        ~OwnedFolder();
        OwnedFolder(const OwnedFolder&) = delete;
        OwnedFolder& operator=(const OwnedFolder&) = delete;
    };
    OwnedFolder folder_;
    jobs::Worker worker_;
};

}  // namespace player
