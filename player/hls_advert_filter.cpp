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

// The most common of the texts, and how often it comes.
std::pair<std::string, int> MostCommon(const std::vector<std::string>& texts) {
    std::map<std::string, int> counts;
    for (const std::string& text : texts) ++counts[text];
    const auto most =
        std::max_element(counts.begin(), counts.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return *most;
}

// The look most of the run's segments have. Its file-name pattern only when more than
// half of at least two segments share it: sites that name every segment by a hash give
// each its own pattern, and then the pattern tells nothing.
AddressLook RunLook(const std::vector<Segment>& segments, std::size_t begin, std::size_t end) {
    std::vector<std::string> places, files;
    for (std::size_t i = begin; i < end; ++i) {
        const AddressLook look = LookOf(segments[i].uri);
        places.push_back(look.origin + '\n' + look.folder);
        files.push_back(look.file);
    }
    const std::string place = MostCommon(places).first;
    const auto [file, count] = MostCommon(files);
    const std::size_t newline = place.find('\n');
    const bool shared = end - begin >= 2 && static_cast<std::size_t>(count) * 2 > end - begin;
    return {place.substr(0, newline), place.substr(newline + 1), shared ? file : std::string()};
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

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The lengths of the run's segments but its last: a run's last segment is cut short
// wherever the run ends.
void AddLengthsButLast(const std::vector<Segment>& segments, const Run& run,
                       std::vector<double>& lengths) {
    for (std::size_t i = run.begin; i + 1 < run.end; ++i) lengths.push_back(segments[i].duration);
}

// The run's typical segment length; 0 when it has a single segment.
double TypicalLength(const std::vector<Segment>& segments, const Run& run) {
    std::vector<double> lengths;
    AddLengthsButLast(segments, run, lengths);
    return Median(std::move(lengths));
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
                                  [&](const auto& t) { return LooksAlike(t.first, run.look); });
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
        if (!LooksAlike(run.look, film)) continue;
        AddLengthsButLast(segments, run, lengths);
        lasts.push_back(segments[run.end - 1].duration);
    }
    return Median(lengths.empty() ? std::move(lasts) : std::move(lengths));
}

}  // namespace

bool LooksAlike(const AddressLook& a, const AddressLook& b) {
    return a.origin == b.origin && a.folder == b.folder &&
           (a.file.empty() || b.file.empty() || a.file == b.file);
}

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
        advert[r] = !LooksAlike(run.look, film) ||
                    LengthDiffers(TypicalLength(playlist.segments, run), filmLength);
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
    if (!cut.film.segments.empty()) cut.film.segments.front().discontinuity = false;
    cut.filmSeconds = cut.film.Seconds();
    cut.droppedSeconds = dropped;
    return cut;
}

}  // namespace player::hls
