#pragma once
// The pages that play an episode: the five parse interfaces, the fixed parse endpoint for
// other sources and the cloud share pages. Each plays the sample clip whatever address it
// gets, shows what it got, and reports playback: the title becomes "playing <seconds>"
// once the clip runs, and the page requests "/played?<report>" once.
#include <optional>
#include <string>
#include <string_view>

namespace sampleweb {

// The address a parse page received: the raw text after the first "url=" of the request
// target, percent-decoded (the player appends the episode address unencoded).
std::string ReceivedAddress(std::string_view target);

// n: 1..5.
std::string ParsePage(int n, std::string_view received);
std::string OtherEndpointPage(std::string_view received);
std::string SharePage(std::string_view code);

// The media of the sample web by path below "/media/": the WebM and MP4 clips under any
// ".webm" or ".mp4" name, the HLS playlist and segments under "hls/<any>/<file>". The HLS
// episodes of one series (kLongStreamItem) play the long stream instead: 30 s in thirty 1 s
// segments, long0.ts to long29.ts, long enough to leave an episode and come back to it.
struct MediaFile {
    std::string_view bytes;
    const char* contentType;
};
std::optional<MediaFile> MediaAt(std::string_view path);

inline constexpr int kLongStreamItem = 10;  // 青石巷

inline constexpr std::string_view kWebmClip = "/media/clip.webm";
inline constexpr std::string_view kMp4Clip = "/media/clip.mp4";

}  // namespace sampleweb
