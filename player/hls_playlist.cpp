/*
 * Reads HLS playlists into structs and writes media playlists back as text. ParsePlaylist feeds
 * each line to a Reader, which gathers tags in a pending segment or variant until an address line
 * completes it. Keys and init sections carry over to the segments that follow, and each segment
 * stores its own copy. WritePlaylist compares neighbouring segments to decide where those tags are
 * needed, so segments can be dropped between reading and writing.
 */
#include "player/hls_playlist.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "web/http_transfer.h"
#include "web/url_join.h"

namespace player::hls {
namespace {

// Ends a line at "\n", "\r\n" or a lone "\r". The views point into the text, which must outlive
// them.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", start);
        const std::size_t stop = end == std::string_view::npos ? text.size() : end;
        lines.push_back(text.substr(start, stop - start));
        start = stop;
        if (start < text.size() && text[start] == '\r') ++start;
        if (start < text.size() && text[start] == '\n') ++start;
    }
    return lines;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    // Without this, substr would throw on text that is all blanks.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Numbers past these are none (0): no real playlist comes near them, and sums and
// roundings of them stay far from overflowing.
constexpr long long kLargestNumber = 1'000'000'000'000'000;  // bytes, sequence numbers
constexpr double kLongestSeconds = 10'000'000;               // some 115 days

// Reads the leading digits and ignores what follows, so "12abc" gives 12. Text without a number,
// or one too large for the type, leaves 0, and negative numbers become 0 too.
long long WholeNumber(std::string_view text) {
    long long value = 0;
    text = Trimmed(text);
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value >= 0 && value <= kLargestNumber ? value : 0;
}

double Seconds(std::string_view text) {
    text = Trimmed(text);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", which would spoil every sum they enter.
    return std::isfinite(value) && value > 0 && value <= kLongestSeconds ? value : 0;
}

// "1000@500" gives length 1000 and offset 500. A plain "1000" leaves the offset unset, for
// Reader::Address to work out.
ByteRange ReadByteRange(std::string_view text) {
    ByteRange range;
    const std::size_t at = text.find('@');
    range.length = WholeNumber(text.substr(0, at));
    if (at != std::string_view::npos) range.offset = WholeNumber(text.substr(at + 1));
    return range;
}

// Blanks and bytes past ASCII come out as %XX, as browsers send them.
std::string Absolute(std::string_view address, std::string_view reference) {
    const std::string escaped = web::EscapeUnsafeBytes(reference);
    std::string joined = web::JoinUrl(address, escaped);
    // A reference that cannot be joined is kept in its escaped form instead of being lost.
    return joined.empty() ? escaped : joined;
}

// A kept tag line with its URI="..." made absolute.
std::string WithAbsoluteUri(std::string_view line, std::string_view address) {
    const std::size_t start = line.find("URI=\"");
    if (start == std::string_view::npos) return std::string(line);
    // Past the five characters of URI=" itself. The closing quote and the attributes after it are
    // copied unchanged.
    const std::size_t valueStart = start + 5;
    const std::size_t valueEnd = line.find('"', valueStart);
    if (valueEnd == std::string_view::npos) return std::string(line);
    return std::string(line.substr(0, valueStart)) +
           Absolute(address, line.substr(valueStart, valueEnd - valueStart)) +
           std::string(line.substr(valueEnd));
}

// The reader's state between a segment's tags and its address line.
struct Reader {
    std::string_view address;
    Playlist playlist;
    Segment pending;
    bool pendingTags = false;  // a tag of the next segment has been read
    std::optional<Key> key;
    std::optional<InitSection> init;
    // While this is set, the next address line names a variant and not a segment.
    std::optional<Variant> pendingVariant;
    // Where the previous byte range ended, for ranges written without an offset.
    std::string lastRangeUri;
    long long lastRangeEnd = 0;

    void Tag(std::string_view line);
    void Address(std::string_view line);

    void Duration(std::string_view value);
    void Discontinuity(std::string_view) { pending.discontinuity = pendingTags = true; }
    void Range(std::string_view value) {
        pending.byteRange = ReadByteRange(value);
        pendingTags = true;
    }
    void KeyTag(std::string_view value);
    void Map(std::string_view value);
    void StreamInfo(std::string_view value);
    void Rendition(std::string_view value) {
        // A rendition without an address is carried inside the variants' own streams, so it does
        // not count as separate.
        if (!AttributeValue(value, "URI").empty()) playlist.master.separateRenditions = true;
    }
    void Version(std::string_view value) {
        playlist.media.version = static_cast<int>(WholeNumber(value));
    }
    void Target(std::string_view value) { playlist.media.targetDuration = Seconds(value); }
    void Sequence(std::string_view value) { playlist.media.mediaSequence = WholeNumber(value); }
    void DiscontinuitySequence(std::string_view value) {
        playlist.media.discontinuitySequence = WholeNumber(value);
    }
    void Type(std::string_view value) { playlist.media.playlistType = std::string(Trimmed(value)); }
    void End(std::string_view) { playlist.media.endList = true; }
};

struct TagRule {
    std::string_view name;
    void (Reader::*read)(std::string_view value);
};
// Tags listed here are stored in fields and not kept as text, so a media tag added here vanishes
// from the written playlist unless WritePlaylist or HeaderText writes it too. Unlisted #EXT tags
// are kept as lines.
constexpr TagRule kTagRules[] = {
    {"#EXTINF", &Reader::Duration},
    {"#EXT-X-DISCONTINUITY", &Reader::Discontinuity},
    {"#EXT-X-BYTERANGE", &Reader::Range},
    {"#EXT-X-KEY", &Reader::KeyTag},
    {"#EXT-X-MAP", &Reader::Map},
    {"#EXT-X-STREAM-INF", &Reader::StreamInfo},
    {"#EXT-X-MEDIA", &Reader::Rendition},
    {"#EXT-X-VERSION", &Reader::Version},
    {"#EXT-X-TARGETDURATION", &Reader::Target},
    {"#EXT-X-MEDIA-SEQUENCE", &Reader::Sequence},
    {"#EXT-X-DISCONTINUITY-SEQUENCE", &Reader::DiscontinuitySequence},
    {"#EXT-X-PLAYLIST-TYPE", &Reader::Type},
    {"#EXT-X-ENDLIST", &Reader::End},
};

void Reader::Tag(std::string_view line) {
    const std::size_t colon = line.find(':');
    const std::string_view name = line.substr(0, colon);
    const std::string_view value =
        colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 1);
    for (const TagRule& rule : kTagRules) {
        // The whole name must match: a prefix test would let #EXT-X-MEDIA catch
        // #EXT-X-MEDIA-SEQUENCE.
        if (rule.name == name) return (this->*rule.read)(value);
    }
    if (!StartsWith(line, "#EXT")) return;  // a comment
    // Tags of the whole playlist come before its first segment's own tags.
    std::string kept = WithAbsoluteUri(line, address);
    // Header tags are written once at the top, whereas the others travel with their segment and go
    // when it is cut.
    if (playlist.media.segments.empty() && !pendingTags)
        playlist.media.headerTags.push_back(std::move(kept));
    else
        pending.otherTags.push_back(std::move(kept));
}

void Reader::Duration(std::string_view value) {
    // Only the first comma divides, so "9.5,Part 1, end" gives 9.5 seconds and the title "Part 1,
    // end".
    const std::size_t comma = value.find(',');
    pending.duration = Seconds(value.substr(0, comma));
    if (comma != std::string_view::npos) pending.title = std::string(value.substr(comma + 1));
    pendingTags = true;
}

void Reader::KeyTag(std::string_view value) {
    Key read{AttributeValue(value, "METHOD"), AttributeValue(value, "URI"),
             AttributeValue(value, "IV"), AttributeValue(value, "KEYFORMAT"),
             AttributeValue(value, "KEYFORMATVERSIONS")};
    // An absent address stays empty, and KeyLine then leaves the attribute out.
    if (!read.uri.empty()) read.uri = Absolute(address, read.uri);
    // METHOD=NONE ends encryption, so it is stored like having no key at all and compares equal to
    // it.
    key = read.method.empty() || read.method == "NONE" ? std::nullopt : std::optional(read);
}

void Reader::Map(std::string_view value) {
    InitSection section{Absolute(address, AttributeValue(value, "URI")), std::nullopt};
    if (const std::string range = AttributeValue(value, "BYTERANGE"); !range.empty())
        section.byteRange = ReadByteRange(range);
    init = section;
}

void Reader::StreamInfo(std::string_view value) {
    Variant variant;
    variant.bandwidth = WholeNumber(AttributeValue(value, "BANDWIDTH"));
    const std::string resolution = AttributeValue(value, "RESOLUTION");
    // "1920x1080" splits into width 1920 and height 1080; without an x both keep their defaults.
    if (const std::size_t x = resolution.find_first_of("xX"); x != std::string::npos) {
        variant.width = static_cast<int>(WholeNumber(std::string_view(resolution).substr(0, x)));
        variant.height = static_cast<int>(WholeNumber(std::string_view(resolution).substr(x + 1)));
    }
    variant.codecs = AttributeValue(value, "CODECS");
    variant.name = AttributeValue(value, "NAME");
    pendingVariant = variant;
    // One such tag turns the playlist, taken for a media one until now, into a master.
    playlist.kind = Playlist::Kind::Master;
}

void Reader::Address(std::string_view line) {
    if (pendingVariant) {
        pendingVariant->uri = Absolute(address, line);
        playlist.master.variants.push_back(std::move(*pendingVariant));
        pendingVariant.reset();
        return;
    }
    pending.uri = Absolute(address, line);
    // Copied, not moved, because both stay in force for later segments until another tag replaces
    // them.
    pending.key = key;
    pending.init = init;
    // A range without an offset continues the previous range of the same address: after "1000@0",
    // a plain "500" gets offset 1000 and the remembered end becomes 1500. With another address the
    // offset stays unset, and the end is counted from 0.
    if (pending.byteRange) {
        // Written back with its offset: the segment before it may not stay.
        if (!pending.byteRange->offset && lastRangeUri == pending.uri)
            pending.byteRange->offset = lastRangeEnd;
        lastRangeUri = pending.uri;
        lastRangeEnd = pending.byteRange->offset.value_or(0) + pending.byteRange->length;
    }
    playlist.media.segments.push_back(std::move(pending));
    // A moved-from segment can still hold its flags and byte range, which would leak into the next
    // one.
    pending = Segment{};
    pendingTags = false;
}

// Gives the shortest text that reads back as the same double, with a point in any locale; 32
// characters are enough for every value.
std::string Number(double value) {
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

std::string RangeText(const ByteRange& range) {
    std::string text = std::to_string(range.length);
    if (range.offset) text += "@" + std::to_string(*range.offset);
    return text;
}

std::string KeyLine(const std::optional<Key>& key) {
    // Needed when clear segments follow encrypted ones, or players would go on decrypting.
    if (!key) return "#EXT-X-KEY:METHOD=NONE\n";
    std::string line = "#EXT-X-KEY:METHOD=" + key->method;
    if (!key->uri.empty()) line += ",URI=\"" + key->uri + "\"";
    // HLS writes the method and IV bare, but the address and key format in quotes.
    if (!key->iv.empty()) line += ",IV=" + key->iv;
    if (!key->keyFormat.empty()) line += ",KEYFORMAT=\"" + key->keyFormat + "\"";
    if (!key->keyFormatVersions.empty())
        line += ",KEYFORMATVERSIONS=\"" + key->keyFormatVersions + "\"";
    return line + "\n";
}

std::string MapLine(const InitSection& init) {
    std::string line = "#EXT-X-MAP:URI=\"" + init.uri + "\"";
    if (init.byteRange) line += ",BYTERANGE=\"" + RangeText(*init.byteRange) + "\"";
    return line + "\n";
}

std::string HeaderText(const MediaPlaylist& playlist) {
    // No segment may exceed the target, so the stated value is raised where needed and rounded up:
    // a target of 6 with a segment of 6.4 seconds is written as 7.
    double longest = playlist.targetDuration;
    for (const Segment& segment : playlist.segments) longest = std::max(longest, segment.duration);
    std::string text = "#EXTM3U\n";
    if (playlist.version > 0) text += "#EXT-X-VERSION:" + std::to_string(playlist.version) + "\n";
    text += "#EXT-X-TARGETDURATION:" + std::to_string(static_cast<long long>(std::ceil(longest))) +
            "\n";
    text += "#EXT-X-MEDIA-SEQUENCE:" + std::to_string(playlist.mediaSequence) + "\n";
    if (playlist.discontinuitySequence != 0)
        text += "#EXT-X-DISCONTINUITY-SEQUENCE:" + std::to_string(playlist.discontinuitySequence) +
                "\n";
    if (!playlist.playlistType.empty())
        text += "#EXT-X-PLAYLIST-TYPE:" + playlist.playlistType + "\n";
    for (const std::string& tag : playlist.headerTags) text += tag + "\n";
    return text;
}

}  // namespace

// Walks the NAME=value pairs and returns the first whose whole name matches, without its quotes.
// An absent attribute and an empty one both give "".
std::string AttributeValue(std::string_view attributes, std::string_view name) {
    std::size_t pos = 0;
    while (pos < attributes.size()) {
        const std::size_t equals = attributes.find('=', pos);
        if (equals == std::string_view::npos) break;
        const std::string_view key = Trimmed(attributes.substr(pos, equals - pos));
        std::size_t valueStart = equals + 1, valueEnd;
        if (valueStart < attributes.size() && attributes[valueStart] == '"') {
            ++valueStart;
            // A quoted value may contain commas, as in CODECS="a,b", so it ends at the next quote,
            // or at the end of the text if none follows. The search for the separating comma
            // starts only there.
            valueEnd = std::min(attributes.find('"', valueStart), attributes.size());
            pos = std::min(attributes.find(',', valueEnd), attributes.size());
        } else {
            valueEnd = std::min(attributes.find(',', valueStart), attributes.size());
            pos = valueEnd;
        }
        if (key == name)
            return std::string(Trimmed(attributes.substr(valueStart, valueEnd - valueStart)));
        // Steps over the comma, so the next name starts clean and the loop moves forward each
        // round.
        ++pos;
    }
    return {};
}

double MediaPlaylist::Seconds() const {
    double total = 0;
    for (const Segment& segment : segments) total += segment.duration;
    return total;
}

Playlist ParsePlaylist(std::string_view text, std::string_view address) {
    // A UTF-8 byte order mark would otherwise hide the #EXTM3U that must come first.
    if (StartsWith(text, "\xEF\xBB\xBF")) text.remove_prefix(3);
    Reader reader;
    reader.address = address;
    bool first = true;
    for (std::string_view line : Lines(text)) {
        line = Trimmed(line);
        if (line.empty()) continue;
        if (first) {
            // Other text, such as an HTML error page, gives a default Playlist. Blank lines before
            // the header are allowed.
            if (!StartsWith(line, "#EXTM3U")) return {};
            first = false;
            reader.playlist.kind = Playlist::Kind::Media;
            continue;
        }
        line.front() == '#' ? reader.Tag(line) : reader.Address(line);
    }
    // A member is not moved on return by itself; without std::move the whole playlist would be
    // copied.
    return std::move(reader.playlist);
}

std::string WritePlaylist(const MediaPlaylist& playlist) {
    std::string text = HeaderText(playlist);
    std::optional<Key> key;
    std::optional<InitSection> init;
    for (const Segment& segment : playlist.segments) {
        if (segment.discontinuity) text += "#EXT-X-DISCONTINUITY\n";
        // Written only on a change: segments with keys A, A, none, B get the line for A, nothing,
        // METHOD=NONE and the line for B. Starting from no key, clear segments at the top get no
        // line.
        if (segment.key != key) text += KeyLine(segment.key);
        key = segment.key;
        // HLS has no tag that ends an init section, so a segment without one writes nothing.
        if (segment.init && segment.init != init) text += MapLine(*segment.init);
        init = segment.init;
        for (const std::string& tag : segment.otherTags) text += tag + "\n";
        if (segment.byteRange) text += "#EXT-X-BYTERANGE:" + RangeText(*segment.byteRange) + "\n";
        // The comma is required even when the title is empty.
        text += "#EXTINF:" + Number(segment.duration) + "," + segment.title + "\n";
        text += segment.uri + "\n";
    }
    // Without this tag players take the playlist for a live one and keep reloading it.
    if (playlist.endList) text += "#EXT-X-ENDLIST\n";
    return text;
}

}  // namespace player::hls
