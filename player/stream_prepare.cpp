/*
 * Turns an episode address into something mpv can load. PrepareStream goes from a master playlist
 * to one of its variants until it meets a media playlist, which FromMedia cuts and writes to a
 * local file; what mpv reads itself leaves through HandedOver, errors through Failed.
 * StreamPreparer runs this on its worker and reports the result. Preparations share nothing that
 * changes but the atomic counters that keep file and folder names apart.
 */
#include "player/stream_prepare.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <system_error>

#include "extract/gbk_literal.h"
#include "player/hls_advert_filter.h"
#include "player/hls_playlist.h"
#include "web/encoding.h"
#include "web/fetch_page.h"
#include "web/http_transfer.h"
#include "web/url_join.h"

namespace player {
namespace {

// Hops followed by hand; a longer chain is a loop.
constexpr int kMaxRedirects = 10;
// A master playlist may name another master playlist; no site nests deeper.
constexpr int kMaxPlaylistDepth = 3;

constexpr const char* kNoAnswer = "视频地址没有应答（连不上）"_gbk;
constexpr const char* kTimedOut = "视频地址没有应答（超时）"_gbk;
constexpr const char* kBroken = "连接中断了"_gbk;
constexpr const char* kNotPlaylist = "视频地址给出的不是播放列表"_gbk;
constexpr const char* kNoSegments = "播放列表里没有视频"_gbk;
constexpr const char* kNotWritten = "无法写入临时播放列表"_gbk;

// FFmpeg's HLS reader takes a local playlist's segments from local files only unless told
// otherwise; mpv would otherwise read the file as a list of separate clips.
const std::vector<std::pair<std::string, std::string>> kLocalPlaylistOptions = {
    {"demuxer-lavf-format", "hls"},
    {"demuxer-lavf-o", "protocol_whitelist=[file,http,https,tcp,tls,crypto,data]"},
};

// Counted over all preparers of the process, so a new preparation does not overwrite a file that
// mpv may still be reading. The first file is episode-1.m3u8.
std::atomic<unsigned> playlistsWritten{0};

struct Fetched {
    Bytes body;
    std::string address;  // where the answer came from, after redirects (UTF-8)
    web::FetchOutcome outcome;
};

bool IsRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// Each hop is a fresh request with its own timeout, so a chain may take several times
// timeoutSeconds. hop runs from 0 to 10: ten redirects are followed and the eleventh answer is
// returned whatever it is. A redirect left over that way, or one without a usable location,
// becomes a failure in FetchFailed.
Fetched FetchText(std::string address, int timeoutSeconds, std::stop_token stop) {
    for (int hop = 0;; ++hop) {
        web::PageRequest request;
        request.url = address;  // escaped to ASCII: the same bytes in GBK
        request.noRedirect = true;
        request.timeoutSeconds = timeoutSeconds;
        request.headers = "Accept: */*";
        request.stop = stop;
        web::FetchPage(request);
        if (!IsRedirect(request.outcome.status) || request.location.empty() || hop == kMaxRedirects)
            return {std::move(request.bodyBytes), std::move(address), request.outcome};
        std::string next = web::JoinUrl(address, request.location);
        if (next.empty())
            return {std::move(request.bodyBytes), std::move(address), request.outcome};
        address = std::move(next);
    }
}

PreparedStream Failed(StreamFailure failure, Text reason, long status = 0) {
    PreparedStream stream;
    stream.failure = failure;
    stream.reason = std::move(reason);
    stream.httpStatus = status;
    return stream;
}

// Why a fetch gave no playlist; nullopt when a whole 2xx answer came.
std::optional<PreparedStream> FetchFailed(const web::FetchOutcome& outcome) {
    using web::FetchFailure;
    switch (outcome.failure) {
        case FetchFailure::None:
            break;
        case FetchFailure::Timeout:
            return Failed(StreamFailure::Timeout, kTimedOut);
        case FetchFailure::BadAddress:
        case FetchFailure::Resolve:
        case FetchFailure::Connect:
        case FetchFailure::Redirect:
            return Failed(StreamFailure::Connect, kNoAnswer);
        default:
            return Failed(StreamFailure::Broken, kBroken, outcome.status);
    }
    // The status is looked at before the missing rest of the body, so a 404 that came incomplete
    // still reads "HTTP 404".
    if (outcome.status >= 300)
        return Failed(StreamFailure::HttpStatus, "HTTP " + std::to_string(outcome.status),
                      outcome.status);
    if (outcome.incomplete) return Failed(StreamFailure::Broken, kBroken, outcome.status);
    return std::nullopt;
}

Text QualityLabel(const hls::Variant& variant) {
    if (variant.height > 0) return std::to_string(variant.height) + "p";
    return std::to_string(variant.bandwidth / 1000) + " kbps";
}

// The variants, highest first (by bandwidth, then by picture height).
std::vector<StreamQuality> QualitiesOf(const hls::MasterPlaylist& master) {
    std::vector<StreamQuality> qualities;
    for (const hls::Variant& variant : master.variants)
        qualities.push_back(
            {QualityLabel(variant), variant.bandwidth, variant.width, variant.height, variant.uri});
    // A later request names a quality by its index here, so the same playlist must sort the same
    // way each time; variants equal in both keep the playlist's order. At the same bandwidth, 1080
    // comes before 720.
    std::stable_sort(
        qualities.begin(), qualities.end(), [](const StreamQuality& a, const StreamQuality& b) {
            return a.bandwidth != b.bandwidth ? a.bandwidth > b.bandwidth : a.height > b.height;
        });
    return qualities;
}

// Writes the playlist into folder; the file's path, or empty when it could not be written.
std::filesystem::path WriteInto(const std::filesystem::path& folder, const std::string& text) {
    // Errors are passed over here: without a usable folder the file does not open, and the test of
    // out at the end tells it.
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    const auto file = folder / ("episode-" + std::to_string(++playlistsWritten) + ".m3u8");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows in out before it is tested.
    out.close();
    return out ? file : std::filesystem::path();
}

PreparedStream HandedOver(std::string address) {
    PreparedStream stream;
    stream.target = std::move(address);
    return stream;
}

// address: where the media playlist came from.
PreparedStream FromMedia(const hls::MediaPlaylist& media, const std::string& address,
                         const StreamRequest& request, const std::filesystem::path& folder) {
    // Tested before endList, so a live playlist that is still empty is a failure and is not handed
    // over.
    if (media.segments.empty()) return Failed(StreamFailure::NotPlaylist, kNoSegments);
    // A playlist without its end still grows (live): mpv must read it again and again
    // where it lies, so it goes as it is.
    if (!media.endList) return HandedOver(address);
    PreparedStream stream;
    // Holds when the adverts are to stay: the whole playlist is the film and nothing is dropped.
    hls::AdvertCut cut{media, media.Seconds(), 0, 0};
    if (request.removeAdverts) cut = hls::RemoveAdverts(media);
    const std::filesystem::path file = WriteInto(folder, hls::WritePlaylist(cut.film));
    if (file.empty()) return Failed(StreamFailure::LocalFile, kNotWritten);
    stream.target = file.string();
    stream.localPlaylist = true;
    stream.mpvOptions = kLocalPlaylistOptions;
    stream.filmSeconds = cut.filmSeconds;
    stream.droppedAdvertSeconds = cut.droppedSeconds;
    stream.droppedAdvertRuns = cut.droppedRuns;
    return stream;
}

}  // namespace

std::string_view StreamFailureName(StreamFailure failure) {
    switch (failure) {
        case StreamFailure::None:
            return "none";
        case StreamFailure::Connect:
            return "connect";
        case StreamFailure::Timeout:
            return "timeout";
        case StreamFailure::Broken:
            return "broken";
        case StreamFailure::HttpStatus:
            return "http-status";
        case StreamFailure::NotPlaylist:
            return "not-playlist";
        case StreamFailure::LocalFile:
            return "local-file";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so a compiler
    // can warn when a new one lacks its name.
    return "none";
}

std::string LoadfileOptions(const PreparedStream& stream) {
    std::string options;
    // The one option {"hls-bitrate", "2500000"} gives hls-bitrate=[2500000]; further ones follow
    // after a comma, and no options give an empty string.
    for (const auto& [key, value] : stream.mpvOptions)
        options += (options.empty() ? "" : ",") + key + "=[" + value + "]";
    return options;
}

bool IsHlsAddress(const Text& address) {
    // Query and fragment are cut off first: "/a.M3U8?t=1" counts, "/play?u=a.m3u8" does not.
    const std::string_view path = std::string_view(address).substr(0, address.find_first_of("?#"));
    return path.size() >= 5 && extract::AsciiLower(path.substr(path.size() - 5)) == ".m3u8";
}

PreparedStream PrepareStream(const StreamRequest& request, const std::filesystem::path& folder,
                             std::stop_token stop) {
    // Bytes past ASCII as %XX of their UTF-8, as browsers send them; mpv gets them so too.
    const std::string address = web::EscapeUnsafeBytes(web::TextToUtf8(request.address));
    if (!IsHlsAddress(request.address)) return HandedOver(address);
    std::vector<StreamQuality> qualities;
    std::size_t chosen = 0;
    std::string next = address;
    // At most three playlists are fetched, so two masters may come before the media playlist. A
    // third master without separate renditions ends the loop as NotPlaylist.
    for (int depth = 0; depth < kMaxPlaylistDepth; ++depth) {
        Fetched fetched = FetchText(next, request.timeoutSeconds, stop);
        if (auto failed = FetchFailed(fetched.outcome)) return *failed;
        hls::Playlist playlist = hls::ParsePlaylist(fetched.body, fetched.address);
        if (playlist.kind == hls::Playlist::Kind::NotPlaylist)
            return Failed(StreamFailure::NotPlaylist, kNotPlaylist);
        if (playlist.kind == hls::Playlist::Kind::Media) {
            PreparedStream stream = FromMedia(playlist.media, fetched.address, request, folder);
            // Filled in for a failed stream too: a media playlist without segments still reports
            // its status and the qualities found on the way.
            stream.httpStatus = fetched.outcome.status;
            stream.qualities = std::move(qualities);
            stream.quality = chosen;
            return stream;
        }
        // Only the outermost master's variants are the qualities the user chooses from.
        std::vector<StreamQuality> variants = QualitiesOf(playlist.master);
        if (variants.empty()) return Failed(StreamFailure::NotPlaylist, kNoSegments);
        // The index counts only for the outermost master, whose variants it was taken from. A
        // nested master gets its highest variant, and so does an index past the end.
        const std::size_t pick = depth == 0 && request.quality && *request.quality < variants.size()
                                     ? *request.quality
                                     : 0;
        next = variants[pick].address;
        if (depth == 0) {
            qualities = std::move(variants);
            chosen = pick;
        }
        // Sound or subtitles in playlists of their own: mpv reads the master itself and
        // takes the variant nearest the chosen bandwidth.
        if (playlist.master.separateRenditions) {
            PreparedStream stream = HandedOver(fetched.address);
            // qualities was filled at depth 0, so it has an entry here for a nested master too;
            // the bandwidth is then the one chosen in the outermost.
            stream.mpvOptions = {{"hls-bitrate", std::to_string(qualities[chosen].bandwidth)}};
            stream.qualities = std::move(qualities);
            stream.quality = chosen;
            return stream;
        }
    }
    return Failed(StreamFailure::NotPlaylist, kNotPlaylist);
}

// Only the name is made here; WriteInto creates the folder. The process id keeps running programs
// apart, the counter the preparers within one: process 1234 gets lizhou-streams-1234-1, then
// lizhou-streams-1234-2.
StreamPreparer::OwnedFolder::OwnedFolder() {
    static std::atomic<unsigned> made{0};
    std::error_code error;
    std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error) temporary = "/tmp";
    path =
        temporary / ("lizhou-streams-" + std::to_string(getpid()) + "-" + std::to_string(++made));
}

StreamPreparer::OwnedFolder::~OwnedFolder() {
    std::error_code error;
    // With error given, a failed removal does not throw, which in a destructor would end the
    // program. A folder that was never made is no error.
    std::filesystem::remove_all(path, error);
}

StreamPreparer::StreamPreparer() = default;

void StreamPreparer::Start(const StreamRequest& request, jobs::ReportTo<StreamSink> reportTo) {
    // The job runs on after this call returns, so it holds its own copies of the request and the
    // folder's path. The finished stream moves into the closure, which then needs nothing of the
    // job's locals.
    worker_.Start([request, folder = folder_.path,
                   report = std::move(reportTo)](std::stop_token stop) {
        PreparedStream stream = PrepareStream(request, folder, stop);
        jobs::Tell(report, stop,
                   [stream = std::move(stream)](StreamSink& sink) { sink.StreamPrepared(stream); });
    });
}

}  // namespace player
