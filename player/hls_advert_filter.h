#pragma once
// Advert removal: collection sites splice adverts into a film's media playlist as runs of
// segments between #EXT-X-DISCONTINUITY tags. A run is an advert when it is short and does
// not look like the film: its segments come from another host, another folder or another
// file-name pattern than the film's, or (same addresses) their length is clearly another.
// The film is the look that holds the most seconds. A playlist without such a run is left
// whole, and so is one where the "adverts" would add up to more than a quarter of the film
// left: then they are more likely parts of the film from another server, and cutting a
// film is worse than showing an advert.
#include <vector>

#include "player/hls_playlist.h"

namespace player::hls {

// Runs longer than this are never taken for adverts (a spliced advert is 5 to 60 s).
inline constexpr double kLongestAdvertSeconds = 180;
// Adverts altogether are at most this share of the film's length.
inline constexpr double kMostAdvertShare = 0.25;

struct AdvertCut {
    MediaPlaylist film;         // the playlist without the advert runs
    double filmSeconds = 0;     // what is left
    double droppedSeconds = 0;  // what was removed
    int droppedRuns = 0;
};

AdvertCut RemoveAdverts(const MediaPlaylist& playlist);

// How a segment's address looks, for telling an advert's segments from the film's:
// scheme and host, the folder and the file name, with every run of digits made "#"
// (so "/v/20240101/ab/seg12.ts" and "/v/20240101/ab/seg13.ts" look alike). The query
// is left out: sites put tokens there.
struct AddressLook {
    std::string origin;
    std::string folder;
    std::string file;
    bool operator==(const AddressLook&) const = default;
};
AddressLook LookOf(const std::string& absoluteAddress);
// Same origin and folder, and the same file-name pattern where both have one (a run whose
// segments share no pattern has none).
bool LooksAlike(const AddressLook& a, const AddressLook& b);

}  // namespace player::hls
