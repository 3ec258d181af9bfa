#pragma once
// The stand-ins for the Kugou song pages, the music stop address and the maker's contact
// and user-group pages of the about window.
#include <string>

namespace sampleweb {

// Below the server's root.
inline constexpr const char* kSongPagePrefix = "/kugou";  // KugouSongPage
inline constexpr const char* kStopPath = "/kugou/stop";   // StopAddress
inline constexpr const char* kSongClipPath = "/kugou/song.wav";
inline constexpr const char* kContactPath = "/about/contact.html";
inline constexpr const char* kUserGroupPath = "/about/group.html";

// "/kugou/song/": plays the song clip and reports "/played?song=<hash>" when it loads or its
// "#hash=" changes, and "/played?playing=<hash>" once the clip plays.
std::string SongPage();
// A two-second tone as a WAV file.
const std::string& SongClip();
std::string StopPage();
std::string ContactPage();
// Reports "/played?group=1" when it loads.
std::string UserGroupPage();

}  // namespace sampleweb
