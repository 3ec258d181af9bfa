// An HLS playlist as the stream preparation reads it: into values, written back and read
// again (the second writing is the first one's fixed point), and through the advert filter,
// whose film and adverts add up to the whole.
#include <cmath>

#include "fuzz/fuzz_input.h"
#include "player/hls_advert_filter.h"
#include "player/hls_playlist.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    using player::hls::Playlist;
    const Playlist playlist = player::hls::ParsePlaylist(text, "http://127.0.0.1:1/v/a/index.m3u8");
    if (playlist.kind != Playlist::Kind::Media) return 0;
    const auto& media = playlist.media;
    const std::string written = player::hls::WritePlaylist(media);
    const Playlist again = player::hls::ParsePlaylist(written, "http://127.0.0.1:2/");
    FUZZ_CHECK(again.kind == Playlist::Kind::Media);
    FUZZ_CHECK(again.media.segments.size() == media.segments.size());
    for (std::size_t i = 0; i < media.segments.size(); ++i)
        FUZZ_CHECK(again.media.segments[i].duration == media.segments[i].duration);
    const std::string rewritten = player::hls::WritePlaylist(again.media);
    FUZZ_CHECK(player::hls::WritePlaylist(
                   player::hls::ParsePlaylist(rewritten, "http://127.0.0.1:3/").media) ==
               rewritten);

    const player::hls::AdvertCut cut = player::hls::RemoveAdverts(media);
    FUZZ_CHECK(cut.film.segments.size() <= media.segments.size());
    FUZZ_CHECK(cut.droppedRuns == 0 || !cut.film.segments.empty());
    FUZZ_CHECK(cut.droppedSeconds <=
               cut.filmSeconds * player::hls::kMostAdvertShare + 1e-6 * cut.filmSeconds);
    FUZZ_CHECK(std::abs(cut.filmSeconds + cut.droppedSeconds - media.Seconds()) <=
               1e-6 * (1 + media.Seconds()));
    return 0;
}
