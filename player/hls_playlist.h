#pragma once
// HlsPlaylist: an HLS playlist read into values (media playlists with their segments, keys,
// init sections, byte ranges and discontinuities; master playlists with their variants),
// every address made absolute against the playlist's own address, and a media playlist
// written back. Tags the reader does not model are kept as lines and written back in their
// place, so a player sees what the site sent, minus what the program removed.
// Texts are the playlist's own bytes (UTF-8), not the core's GBK.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace player::hls {

// #EXT-X-BYTERANGE:<length>[@<offset>]; without an offset the range follows the previous one.
struct ByteRange {
    long long length = 0;
    std::optional<long long> offset;
};

// #EXT-X-KEY: how the segments after it are encrypted. Method "NONE" ends encryption.
struct Key {
    std::string method;  // "AES-128", "SAMPLE-AES", "NONE"
    std::string uri;     // absolute
    std::string iv;      // "0x..." as written, or empty
    std::string keyFormat;
    std::string keyFormatVersions;
    bool operator==(const Key&) const = default;
};

// #EXT-X-MAP: the init section (fMP4) of the segments after it.
struct InitSection {
    std::string uri;  // absolute
    std::optional<ByteRange> byteRange;
    bool operator==(const InitSection& other) const {
        return uri == other.uri && byteRange.has_value() == other.byteRange.has_value() &&
               (!byteRange || (byteRange->length == other.byteRange->length &&
                               byteRange->offset == other.byteRange->offset));
    }
};

struct Segment {
    std::string uri;  // absolute
    double duration = 0;
    std::string title;           // after the comma of #EXTINF
    bool discontinuity = false;  // an #EXT-X-DISCONTINUITY stands before it
    std::optional<ByteRange> byteRange;
    std::optional<Key> key;              // the key in force for it (none: clear)
    std::optional<InitSection> init;     // the init section in force for it
    std::vector<std::string> otherTags;  // other tag lines standing before it, as written
};

struct MediaPlaylist {
    int version = 0;  // 0: no #EXT-X-VERSION
    double targetDuration = 0;
    long long mediaSequence = 0;
    long long discontinuitySequence = 0;
    std::string playlistType;  // "VOD", "EVENT" or empty
    bool endList = false;
    std::vector<std::string> headerTags;  // other tags before the first segment, as written
    std::vector<Segment> segments;

    // The sum of the segments' durations, in seconds.
    double Seconds() const;
};

struct Variant {
    std::string uri;  // absolute
    long long bandwidth = 0;
    int width = 0, height = 0;  // 0 when RESOLUTION is missing
    std::string codecs;
    std::string name;  // NAME, when the site gives one
};

struct MasterPlaylist {
    std::vector<Variant> variants;  // in the playlist's order
    // An #EXT-X-MEDIA with a URI: sound or subtitles come from playlists of their own.
    bool separateRenditions = false;
};

struct Playlist {
    enum class Kind { NotPlaylist, Media, Master };
    Kind kind = Kind::NotPlaylist;
    MediaPlaylist media;
    MasterPlaylist master;
};

// Reads a playlist fetched from address. Text without "#EXTM3U" on its first line (after a
// byte-order mark and blanks) is no playlist; a master playlist is one with
// #EXT-X-STREAM-INF. Lines may end in CRLF, LF or CR.
Playlist ParsePlaylist(std::string_view text, std::string_view address);

// The media playlist as text, every address as it is held (absolute after ParsePlaylist).
// Keys and init sections are written where the one in force changes, so segments removed
// from the list never take the key or the init section of those that stay with them.
std::string WritePlaylist(const MediaPlaylist& playlist);

// The value of ATTRIBUTE in an attribute list ("BANDWIDTH=1280000,RESOLUTION=640x360"),
// quotes taken off; empty when missing.
std::string AttributeValue(std::string_view attributes, std::string_view name);

}  // namespace player::hls
