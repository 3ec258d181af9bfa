// Advert runs spliced into a film's playlist are removed; a film without adverts, with
// ordinary discontinuities (chapters, a change of server), is never cut.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/hls_advert_filter.h"
#include "player/hls_playlist.h"

namespace {

using player::hls::AdvertCut;
using player::hls::ParsePlaylist;
using player::hls::RemoveAdverts;

// count segments of `seconds` each at "<folder><file><n>.ts" (relative to the playlist's
// folder unless it has a host); a run's last segment may be shorter.
struct RunSpec {
    // Empty puts the segments beside the playlist, "part1/" below it, "/ad/" at the root of the
    // same host, and a full address on another host.
    const char* folder;
    const char* file;  // "*": every segment named by a hash of its own
    int count;
    double seconds;
    double lastSeconds = 0;  // 0: like the others
};

// A name of hash letters and digits, another pattern for every segment.
std::string HashName(int n) {
    // The braces make a string of two characters; parentheses would read the first as a length.
    // HashName(0) is "ad0f" and HashName(1) is "bk919q", so neighbours share no prefix or number.
    return std::string{static_cast<char>('a' + n % 26), static_cast<char>('a' + (n * 7 + 3) % 26)} +
           std::to_string(n * 7919 % 1000) + static_cast<char>('a' + (n * 11 + 5) % 26);
}

std::string PlaylistOf(const std::vector<RunSpec>& runs) {
    std::string text =
        "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXT-X-PLAYLIST-TYPE:VOD\n";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // The tag goes between runs only, so two equal neighbours still count as separate runs.
        if (r > 0) text += "#EXT-X-DISCONTINUITY\n";
        for (int i = 0; i < runs[r].count; ++i) {
            const bool last = i + 1 == runs[r].count;
            const double seconds =
                last && runs[r].lastSeconds > 0 ? runs[r].lastSeconds : runs[r].seconds;
            // Plain numbering restarts at 100 in each run, so runs with the same folder and file
            // repeat the same addresses. Hash names are offset by 100 per run to stay distinct:
            // run 1 starts with HashName(100), "wb900n". A hashed run longer than 100 would repeat
            // names of the next one.
            const std::string name = std::string(runs[r].file) == "*"
                                         ? HashName(static_cast<int>(r * 100) + i)
                                         : runs[r].file + std::to_string(100 + i);
            text += "#EXTINF:" + std::to_string(seconds) + ",\n" + runs[r].folder + name + ".ts\n";
        }
    }
    return text + "#EXT-X-ENDLIST\n";
}

AdvertCut CutOf(const std::vector<RunSpec>& runs) {
    return RemoveAdverts(
        ParsePlaylist(PlaylistOf(runs), "http://cdn.example/v/20240101/Kq7Zm/index.m3u8").media);
}

constexpr RunSpec kFilmA{"", "seg", 5, 4};       // 20 s
constexpr RunSpec kFilmB{"", "seg", 10, 4};      // 40 s
constexpr RunSpec kFilmEnd{"", "seg", 3, 4, 2};  // 10 s

TEST(AdvertFilter, RemovesAdvertRunsThatDoNotLookLikeTheFilm) {
    // film and dropped are the seconds expected on each side of the cut. Two adverts of 2 x 3 s
    // beside 20 s and 40 s of film give 60, 12 and 2 runs.
    const struct {
        const char* name;
        std::vector<RunSpec> runs;
        double film, dropped;
        int droppedRuns;
    } cases[] = {
        {"another host, mid-film",
         {kFilmA, {"http://ads.example/spot/", "a", 4, 3}, kFilmB},
         60,
         12,
         1},
        {"another host, first",
         {{"https://ads.example/spot/", "a", 4, 3}, kFilmB, kFilmA},
         60,
         12,
         1},
        {"same host, another folder",
         {kFilmA, {"/ad/20231201/Pq1/", "seg", 3, 4}, kFilmB},
         60,
         12,
         1},
        {"same folder, another file name", {kFilmA, {"", "adv_", 3, 4}, kFilmB}, 60, 12, 1},
        {"hashed names, the advert elsewhere",
         {{"", "*", 5, 4}, {"/ad/", "*", 3, 4}, {"", "*", 10, 4}},
         60,
         12,
         1},
        {"same addresses, much shorter segments", {kFilmA, {"", "seg", 6, 1.5}, kFilmB}, 60, 9, 1},
        {"two adverts",
         {{"http://ads.example/", "a", 2, 3}, kFilmA, {"http://ads.example/", "a", 2, 3}, kFilmB},
         60,
         12,
         2},
    };
    for (const auto& c : cases) {
        const AdvertCut cut = CutOf(c.runs);
        EXPECT_NEAR(cut.filmSeconds, c.film, 1e-6) << c.name;
        EXPECT_NEAR(cut.droppedSeconds, c.dropped, 1e-6) << c.name;
        EXPECT_EQ(cut.droppedRuns, c.droppedRuns) << c.name;
        // Adds up the kept segments, so the reported length can't drift from what is really left.
        EXPECT_NEAR(cut.film.Seconds(), c.film, 1e-6) << c.name;
        for (const auto& segment : cut.film.segments) {
            // rfind from position 0 matches only at the start, which makes this a prefix test.
            EXPECT_EQ(segment.uri.rfind("http://cdn.example/v/20240101/Kq7Zm/", 0), 0u)
                << c.name << ": " << segment.uri;
            // The "adv_" advert shares the film's folder, so the prefix test alone would let it
            // through.
            EXPECT_EQ(segment.uri.find("adv_"), std::string::npos) << c.name << ": " << segment.uri;
        }
        // front() on an empty list is undefined, so the test stops here instead of going on.
        ASSERT_FALSE(cut.film.segments.empty());
        // When the first run is dropped, the film now starts with a segment that had a
        // discontinuity tag before it; the mark must be gone.
        EXPECT_FALSE(cut.film.segments.front().discontinuity) << c.name;
    }
}

TEST(AdvertFilter, NeverCutsAFilmWithoutAdverts) {
    // Several cases sit near a limit. Two 12 s runs after 40 s are 24 of 64 s, more than a
    // quarter, so they stay. Runs of 20 s and 20 s leave no majority to call the film. Segments of
    // 3.6 s against 4 s are close enough, unlike the 1.5 s ones cut above.
    const struct {
        const char* name;
        std::vector<RunSpec> runs;
    } cases[] = {
        {"no discontinuity", {kFilmB}},
        {"chapters of one film", {kFilmA, kFilmA, kFilmB, kFilmEnd}},
        {"a chapter cut short", {kFilmA, {"", "seg", 2, 4, 1.2}, kFilmB}},
        {"a chapter of one short segment", {kFilmA, {"", "seg", 1, 0.8}, kFilmB}},
        {"chapters in numbered folders",
         {{"part1/", "seg", 5, 4}, {"part2/", "seg", 4, 4}, {"part3/", "seg", 6, 4}}},
        {"a change of server halfway",
         {{"", "seg", 60, 4}, {"http://mirror.example/v/", "seg", 60, 4}}},
        {"a long run elsewhere is no advert",
         {kFilmB, {"http://other.example/", "s", 50, 4}, kFilmB}},
        {"half of it unlike the rest: no telling the film",
         {kFilmA, {"http://ads.example/", "a", 5, 4}}},
        {"short parts elsewhere beside a long one",
         {kFilmB, {"http://other.example/", "s", 40, 4}, kFilmB}},
        {"past a quarter of the film",
         {kFilmB, {"http://ads.example/", "a", 4, 3}, {"http://ads.example/", "a", 4, 3}}},
        {"slightly other segment lengths", {kFilmB, {"", "seg", 5, 3.6}, kFilmB}},
        {"segments named by hashes, with chapters",
         {{"", "*", 60, 4}, {"", "*", 10, 4}, {"", "*", 1, 2}}},
    };
    for (const auto& c : cases) {
        const auto whole =
            ParsePlaylist(PlaylistOf(c.runs), "http://cdn.example/v/20240101/Kq7Zm/index.m3u8")
                .media;
        const AdvertCut cut = RemoveAdverts(whole);
        EXPECT_EQ(cut.droppedRuns, 0) << c.name;
        // Exact comparison works because nothing is dropped, so no rounding comes in.
        EXPECT_EQ(cut.droppedSeconds, 0) << c.name;
        EXPECT_EQ(cut.film.segments.size(), whole.segments.size()) << c.name;
        EXPECT_NEAR(cut.filmSeconds, whole.Seconds(), 1e-6) << c.name;
    }
}

TEST(AdvertFilter, AddressLooks) {
    const auto look =
        player::hls::LookOf("https://cdn.example:8443/v/20240101/Kq7Zm/seg0012.ts?token=99");
    EXPECT_EQ(look.origin, "https://cdn.example:8443");
    // Each run of digits becomes one "#", whatever its length: "20240101" gives "#" and "Kq7Zm"
    // gives "Kq#Zm".
    EXPECT_EQ(look.folder, "/v/#/Kq#Zm/");
    EXPECT_EQ(look.file, "seg#.ts");
    // Other digits and a missing query make no difference, but other letters in the folder do, as
    // the next check shows.
    EXPECT_EQ(look, player::hls::LookOf("https://cdn.example:8443/v/20240202/Kq1Zm/seg7.ts"));
    EXPECT_FALSE(look == player::hls::LookOf("https://cdn.example:8443/v/20240101/Ab1Cd/seg7.ts"));
    auto patternless = look;
    patternless.file.clear();
    // An empty file pattern matches any file name, which hashed names need; origin and folder are
    // the same here.
    EXPECT_TRUE(player::hls::LooksAlike(patternless, look));
    // The folder also reduces to "/v/#/Kq#Zm/", so only "adv#.ts" against "seg#.ts" tells them
    // apart.
    EXPECT_FALSE(player::hls::LooksAlike(
        player::hls::LookOf("https://cdn.example:8443/v/1/Kq7Zm/adv1.ts"), look));
}

}  // namespace
