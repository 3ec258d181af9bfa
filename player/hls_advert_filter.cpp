#include "player/hls_advert_filter.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <map>

namespace player::hls {
namespace {

// Segment lengths differ "clearly" past both of these: encoders keep a film's segments
// within a few tenths of a second of its target.
constexpr double kLengthToleranceSeconds = 1.0;
constexpr double kLengthToleranceShare = 0.4;

std::string DigitsAsHash(std::string_view text) {
    std::string shape;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(text[i]))) {
            if (shape.empty() || shape.back() != '#') shape += '#';
        } else {
            shape += text[i];
        }
    }
    return shape;
}

// The segments [begin, end) of one run between discontinuities.
struct Run {
    std::size_t begin = 0, end = 0;
    AddressLook look;
    double seconds = 0;
};

// The look most of the run's segments have.
AddressLook RunLook(const std::vector<Segment>& segments, std::size_t begin, std::size_t end) {
    std::map<std::string, std::pair<int, AddressLook>> counts;
    for (std::size_t i = begin; i < end; ++i) {
        AddressLook look = LookOf(segments[i].uri);
        auto& entry = counts[look.origin + '\n' + look.folder + '\n' + look.file];
        ++entry.first;
        entry.second = std::move(look);
    }
    const auto most = std::max_element(
        counts.begin(), counts.end(),
        [](const auto& a, const auto& b) { return a.second.first < b.second.first; });
    return most->second.second;
}

std::vector<Run> RunsOf(const std::vector<Segment>& segments) {
    std::vector<Run> runs;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (runs.empty() || segments[i].discontinuity) runs.push_back({i, i, {}, 0});
        runs.back().end = i + 1;
        runs.back().seconds += segments[i].duration;
    }
    for (Run& run : runs) run.look = RunLook(segments, run.begin, run.end);
    return runs;
}

// The median length of the run's segments but its last (a run's last segment is cut
// short wherever the run ends); 0 when the run has no such segment.
double TypicalLength(const std::vector<Segment>& segments, const Run& run) {
    std::vector<double> lengths;
    for (std::size_t i = run.begin; i + 1 < run.end; ++i) lengths.push_back(segments[i].duration);
    if (lengths.empty()) return 0;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

bool LengthDiffers(double runLength, double filmLength) {
    if (runLength <= 0 || filmLength <= 0) return false;
    const double difference = std::abs(runLength - filmLength);
    return difference > kLengthToleranceSeconds && difference > kLengthToleranceShare * filmLength;
}

// The look holding the most seconds of the playlist.
AddressLook FilmLook(const std::vector<Run>& runs) {
    std::vector<std::pair<AddressLook, double>> totals;
    for (const Run& run : runs) {
        auto found = std::find_if(totals.begin(), totals.end(),
                                  [&](const auto& t) { return t.first == run.look; });
        if (found == totals.end()) found = totals.insert(totals.end(), {run.look, 0});
        found->second += run.seconds;
    }
    return std::max_element(totals.begin(), totals.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// The film's typical segment length: the median over its runs, each run's last segment
// left out unless the film has no other.
double FilmLength(const std::vector<Segment>& segments, const std::vector<Run>& runs,
                  const AddressLook& film) {
    std::vector<double> lengths, lasts;
    for (const Run& run : runs) {
        if (!(run.look == film)) continue;
        for (std::size_t i = run.begin; i + 1 < run.end; ++i)
            lengths.push_back(segments[i].duration);
        lasts.push_back(segments[run.end - 1].duration);
    }
    if (lengths.empty()) lengths = lasts;
    std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
    return lengths[lengths.size() / 2];
}

}  // namespace

AddressLook LookOf(const std::string& absoluteAddress) {
    std::string_view address = absoluteAddress;
    address = address.substr(0, address.find_first_of("?#"));
    const std::size_t scheme = address.find("://");
    const std::size_t pathStart =
        scheme == std::string_view::npos ? 0 : address.find('/', scheme + 3);
    if (pathStart == std::string_view::npos) return {std::string(address), "/", ""};
    const std::string_view path = address.substr(pathStart);
    const std::size_t lastSlash = path.rfind('/');
    return {std::string(address.substr(0, pathStart)), DigitsAsHash(path.substr(0, lastSlash + 1)),
            DigitsAsHash(path.substr(lastSlash + 1))};
}

AdvertCut RemoveAdverts(const MediaPlaylist& playlist) {
    AdvertCut cut{playlist, playlist.Seconds(), 0, 0};
    const std::vector<Run> runs = RunsOf(playlist.segments);
    if (runs.size() < 2) return cut;
    const AddressLook film = FilmLook(runs);
    const double filmLength = FilmLength(playlist.segments, runs, film);

    std::vector<bool> advert(runs.size(), false);
    double dropped = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const Run& run = runs[r];
        if (run.seconds > kLongestAdvertSeconds) continue;
        advert[r] =
            !(run.look == film) || LengthDiffers(TypicalLength(playlist.segments, run), filmLength);
        if (advert[r]) dropped += run.seconds;
    }
    // Past a quarter of what would be left, the "adverts" are more likely parts of the film
    // from another server than adverts: keep everything.
    if (dropped == 0 || dropped > kMostAdvertShare * (cut.filmSeconds - dropped)) return cut;

    cut.film.segments.clear();
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (advert[r]) {
            ++cut.droppedRuns;
            continue;
        }
        for (std::size_t i = runs[r].begin; i < runs[r].end; ++i)
            cut.film.segments.push_back(playlist.segments[i]);
    }
    // The film now starts where it starts; nothing to break before its first segment.
    cut.film.segments.front().discontinuity = false;
    cut.filmSeconds = cut.film.Seconds();
    cut.droppedSeconds = dropped;
    return cut;
}

}  // namespace player::hls
