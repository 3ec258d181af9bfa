/*
 * Holds the song table, picks a song number at random and turns a number into the address of its
 * page. DrawSongNumber yields just the range that SongAddress accepts, so a drawn number always
 * finds a song.
 */
#include "side_windows/song_table.h"

#include <chrono>
#include <random>

namespace side_windows {
namespace {

// Two further songs of the maker's list are left out of the draw, as they always were.
const Song kSongs[kDrawnSongs] = {
    {"F330BDAFBC802473AF335491E22EFB7F", "352554"},
    {"FCF65615A82808E4B83820BEE14D987F", "563448"},
    {"447C42B45DCDBB4FD19DC59F40123CA5", "562846"},
    {"982C6E7DFF214CFE12EF80A388AA0A93", "582062"},
    {"5A2AC6614BD49F2FE14CC68D0128A78B", "2518027"},
    {"94E8367D900C999A2CEB707C5C45CCE7", ""},
    {"E112E2B40C9F2EF4F20E68D61BA2194E", "1720986"},
    {"2C1F71BECDB75DB0817CE53BA8075574", "558805"},
    {"9F530859C85C9A9123A78558EFC8CE23", "582586"},
    {"B7886544E78D7FA9675A843871CA4196", "1777821"},
    {"F17ADEE3D1B3B97FBAB27597D845C650", "971783"},
    {"F7354779D263ABCB4EC633CA931B5BF6", "973932"},
    {"315D058D752BFC75C9B3D0D4FADA219B", "1843533"},
    {"D8235982C51F7FE8859092BA24C1B841", "1942089"},
};

}  // namespace

std::span<const Song> SongTable() { return kSongs; }

Text SongAddress(const Text& kugouSongPage, int number) {
    // Guards the table access below: number 0 would otherwise read index -1.
    if (number < 1 || number > kDrawnSongs) return {};
    const Song& song = kSongs[number - 1];
    Text address = kugouSongPage + "/song/#hash=" + song.hash;
    // Tests the first character, so an empty album adds nothing: number 1 ends in
    // "&album_id=352554", number 6 right after its hash.
    if (*song.albumId) address += Text("&album_id=") + song.albumId;
    return address;
}

int DrawSongNumber() {
    // Each call seeds a new generator and remembers no earlier draw, so the same song can come
    // twice running.
    std::mt19937 generator(static_cast<std::mt19937::result_type>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    return std::uniform_int_distribution<int>(1, kDrawnSongs)(generator);
}

}  // namespace side_windows
