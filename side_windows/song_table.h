#pragma once
// The background music's songs: Kugou song pages drawn at random.
#include <span>

#include "extract/text.h"

namespace side_windows {

struct Song {
    const char* hash;
    const char* albumId;  // "" where the page has none
};

inline constexpr int kDrawnSongs = 14;

// The fourteen songs the draw picks from (number 1 is index 0).
std::span<const Song> SongTable();

// kugouSongPage + "/song/#hash=" + hash [+ "&album_id=" + album]; "" outside 1..14.
Text SongAddress(const Text& kugouSongPage, int number);

// A whole number from 1 to kDrawnSongs, from a generator seeded from the clock.
int DrawSongNumber();

}  // namespace side_windows
