// HLS playlists read into values and written back: tags, durations, discontinuities, keys,
// init sections, byte ranges, master variants, and every address made absolute.
#include <gtest/gtest.h>

#include <string>

#include "player/hls_playlist.h"

namespace {

using player::hls::ParsePlaylist;
using player::hls::Playlist;
using player::hls::WritePlaylist;

// Feeds playlist text and the address it came from to ParsePlaylist, then checks the values that
// come back. The media sample kMedia is read by three tests: one checks each parsed value, one
// writes the result out and parses it again, and one removes a segment before writing. The other
// tests use short texts of their own for master playlists, text that is no playlist, numbers out
// of range and attribute lists. Relative addresses are resolved against kAddress, so the expected
// addresses depend on its folder, films/abc.
constexpr const char* kAddress = "http://cdn.example/films/abc/index.m3u8";

// Relative, root-relative, protocol-relative and absolute addresses; a key that changes and
// ends; an init section; byte ranges with and without offsets; CRLF line ends, a
// byte-order mark, a comment and tags the reader keeps as lines.
constexpr const char* kMedia =
    "\xEF\xBB\xBF#EXTM3U\r\n"
    "#EXT-X-VERSION:6\r\n"
    "#EXT-X-TARGETDURATION:4\r\n"
    "#EXT-X-MEDIA-SEQUENCE:7\r\n"
    "#EXT-X-PLAYLIST-TYPE:VOD\r\n"
    "#EXT-X-INDEPENDENT-SEGMENTS\r\n"
    "# made by hand\r\n"
    "#EXT-X-MAP:URI=\"init.mp4\",BYTERANGE=\"720@0\"\r\n"
    "#EXT-X-KEY:METHOD=AES-128,URI=\"../keys/k1.key\",IV=0x0102\r\n"
    "#EXTINF:4.0,first\r\n"
    "seg0.m4s\r\n"
    "#EXT-X-PROGRAM-DATE-TIME:2024-01-01T00:00:00Z\r\n"
    "#EXTINF:3.96,\r\n"
    "/root/seg1.m4s\r\n"
    "#EXT-X-DISCONTINUITY\r\n"
    "#EXT-X-KEY:METHOD=NONE\r\n"
    "#EXTINF:2.5,\r\n"
    "#EXT-X-BYTERANGE:1000@200\r\n"
    "//other.example/whole.ts\r\n"
    "#EXTINF:2.5,\r\n"
    "#EXT-X-BYTERANGE:500\r\n"
    "//other.example/whole.ts\r\n"
    "#EXTINF:1,\r\n"
    "https://third.example/x.ts?t=1\r\n"
    "#EXT-X-ENDLIST\r\n";

// Tags that stay in force, such as the key and the init section, are checked on each segment they
// cover and not just on the one that follows them in the text. The expected values therefore have
// to be worked out by walking kMedia from the top.
TEST(HlsPlaylist, ReadsAMediaPlaylistWithAbsoluteAddresses) {
    const Playlist playlist = ParsePlaylist(kMedia, kAddress);
    ASSERT_EQ(playlist.kind, Playlist::Kind::Media);
    const auto& media = playlist.media;
    EXPECT_EQ(media.version, 6);
    EXPECT_EQ(media.targetDuration, 4);
    EXPECT_EQ(media.mediaSequence, 7);
    EXPECT_EQ(media.playlistType, "VOD");
    EXPECT_TRUE(media.endList);
    // A header tag without a field of its own is kept as its whole line. The hand-written comment
    // line in the sample must not turn up here, which is why the entire list is compared.
    EXPECT_EQ(media.headerTags, std::vector<std::string>{"#EXT-X-INDEPENDENT-SEGMENTS"});
    // This has to stop the test on a mismatch, because the loop below indexes the five expected
    // rows by segment number.
    ASSERT_EQ(media.segments.size(), 5u);
    const struct {
        const char* uri;
        double duration;
        bool discontinuity;
        // True while a key is in force. The AES-128 key stands before segment 0 and also covers
        // segment 1; METHOD=NONE before segment 2 ends it, and a segment without encryption holds
        // no key at all rather than one named NONE.
        bool keyed;
    } expected[] = {
        {"http://cdn.example/films/abc/seg0.m4s", 4.0, false, true},
        {"http://cdn.example/root/seg1.m4s", 3.96, false, true},
        {"http://other.example/whole.ts", 2.5, true, false},
        {"http://other.example/whole.ts", 2.5, false, false},
        {"https://third.example/x.ts?t=1", 1, false, false},
    };
    for (std::size_t i = 0; i < media.segments.size(); ++i) {
        const auto& segment = media.segments[i];
        EXPECT_EQ(segment.uri, expected[i].uri) << i;
        EXPECT_DOUBLE_EQ(segment.duration, expected[i].duration) << i;
        EXPECT_EQ(segment.discontinuity, expected[i].discontinuity) << i;
        EXPECT_EQ(segment.key.has_value(), expected[i].keyed) << i;
        // Asserted rather than expected, since the next line dereferences it. The map tag appears
        // once, before the first segment, and is not repeated after the discontinuity.
        ASSERT_TRUE(segment.init) << "the init section holds for every later segment";
        EXPECT_EQ(segment.init->uri, "http://cdn.example/films/abc/init.mp4");
    }
    EXPECT_EQ(media.segments[0].title, "first");
    EXPECT_EQ(media.segments[0].key->method, "AES-128");
    // The key address is relative too: from films/abc/ the ".." steps up to films/, giving
    // films/keys/k1.key.
    EXPECT_EQ(media.segments[0].key->uri, "http://cdn.example/films/keys/k1.key");
    EXPECT_EQ(media.segments[0].key->iv, "0x0102");
    // A tag standing between two segments belongs to the one after it. The date line follows
    // seg0.m4s in the text and so lands on segment 1.
    EXPECT_EQ(media.segments[1].otherTags,
              std::vector<std::string>{"#EXT-X-PROGRAM-DATE-TIME:2024-01-01T00:00:00Z"});
    EXPECT_EQ(media.segments[2].byteRange->offset, 200);
    // The range before it starts at 200 and is 1000 bytes long, so this one starts at 200 + 1000 =
    // 1200. Both ranges lie in the same file, whole.ts.
    EXPECT_EQ(media.segments[3].byteRange->offset, 1200)
        << "a range without offset follows the one before";
    // 4.0 + 3.96 + 2.5 + 2.5 + 1 = 13.96, with the discontinuity making no difference to the sum.
    EXPECT_DOUBLE_EQ(media.Seconds(), 13.96);
}

// The round trip is checked twice over: the text must come out identical on a second write, and
// the parsed values must match one by one. The text alone would not show a value lost in the first
// write, since both writes would lack it.
TEST(HlsPlaylist, WritesBackWhatItRead) {
    const auto first = ParsePlaylist(kMedia, kAddress).media;
    const std::string written = WritePlaylist(first);
    // Written addresses are absolute: read against any other address, nothing changes.
    const auto again = ParsePlaylist(written, "http://elsewhere.example/x/y.m3u8").media;
    // Any address written in relative form would now resolve to elsewhere.example and make the two
    // texts differ.
    EXPECT_EQ(WritePlaylist(again), written);
    ASSERT_EQ(again.segments.size(), first.segments.size());
    for (std::size_t i = 0; i < first.segments.size(); ++i) {
        EXPECT_EQ(again.segments[i].uri, first.segments[i].uri);
        EXPECT_DOUBLE_EQ(again.segments[i].duration, first.segments[i].duration);
        EXPECT_EQ(again.segments[i].discontinuity, first.segments[i].discontinuity);
        EXPECT_EQ(again.segments[i].key, first.segments[i].key);
        EXPECT_EQ(again.segments[i].init, first.segments[i].init);
        // Presence is asserted first so that the offsets below are read only where both sides have
        // a range.
        ASSERT_EQ(again.segments[i].byteRange.has_value(), first.segments[i].byteRange.has_value());
        if (first.segments[i].byteRange) {
            // For segment 3 this compares the computed 1200, although its own tag in kMedia gave
            // only a length.
            EXPECT_EQ(again.segments[i].byteRange->offset, first.segments[i].byteRange->offset);
        }
    }
    // Pins the order of the lines before segment 2 and the plain LF line ends, even though the
    // sample was read with CRLF. The key's end has to be written out, or a reader would carry the
    // AES-128 key on into this segment.
    EXPECT_NE(
        written.find("#EXT-X-DISCONTINUITY\n#EXT-X-KEY:METHOD=NONE\n#EXT-X-BYTERANGE:1000@200\n"),
        std::string::npos)
        << written;
    EXPECT_NE(written.find("#EXT-X-INDEPENDENT-SEGMENTS\n"), std::string::npos);
    EXPECT_EQ(written.find("made by hand"), std::string::npos) << "comments are not kept";
    EXPECT_NE(written.rfind("#EXT-X-ENDLIST\n"), std::string::npos);
}

// After the removal the old segment 1 comes first. It was encrypted with a key whose tag stood
// before the dropped segment, so the writer has to take key and init section from the segment
// itself and not from where the tags once stood.
TEST(HlsPlaylist, ARemovedSegmentDoesNotTakeTheKeyOfThoseAfterIt) {
    auto media = ParsePlaylist(kMedia, kAddress).media;
    // Drop the first segment: the key and the init section were written before it.
    media.segments.erase(media.segments.begin());
    const std::string written = WritePlaylist(media);
    const auto again = ParsePlaylist(written, kAddress).media;
    ASSERT_EQ(again.segments.size(), 4u);
    ASSERT_TRUE(again.segments[0].key);
    EXPECT_EQ(again.segments[0].key->uri, "http://cdn.example/films/keys/k1.key");
    ASSERT_TRUE(again.segments[0].init);
    // Index 1 is now the old segment 2, where METHOD=NONE ended the key. Putting the key back for
    // the first segment must not extend it to this one.
    EXPECT_FALSE(again.segments[1].key);
}

// Each stream tag describes the address line after it. The second entry has a blank line between
// the two and another attribute ahead of BANDWIDTH, and neither may break the pairing. Its address
// also holds a comma, which separates attributes in a tag but is plain text in an address.
TEST(HlsPlaylist, ReadsTheVariantsOfAMasterPlaylist) {
    const Playlist playlist = ParsePlaylist(
        "#EXTM3U\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=800000,RESOLUTION=640x360,CODECS=\"avc1.4d401e,mp4a.40.2\"\n"
        "360p/index.m3u8\n"
        "#EXT-X-STREAM-INF:PROGRAM-ID=1,BANDWIDTH=2500000,RESOLUTION=1280x720,NAME=\"HD\"\n"
        "\n"
        "/hd/index.m3u8?sign=a,b\n"
        "#EXT-X-STREAM-INF:BANDWIDTH=300000\n"
        "https://low.example/low.m3u8\n",
        kAddress);
    ASSERT_EQ(playlist.kind, Playlist::Kind::Master);
    const auto& variants = playlist.master.variants;
    ASSERT_EQ(variants.size(), 3u);
    EXPECT_EQ(variants[0].uri, "http://cdn.example/films/abc/360p/index.m3u8");
    EXPECT_EQ(variants[0].bandwidth, 800000);
    EXPECT_EQ(variants[0].width, 640);
    EXPECT_EQ(variants[0].height, 360);
    EXPECT_EQ(variants[0].codecs, "avc1.4d401e,mp4a.40.2") << "a quoted value keeps its commas";
    EXPECT_EQ(variants[1].uri, "http://cdn.example/hd/index.m3u8?sign=a,b");
    EXPECT_EQ(variants[1].bandwidth, 2500000);
    EXPECT_EQ(variants[1].height, 720);
    EXPECT_EQ(variants[1].name, "HD");
    EXPECT_EQ(variants[2].uri, "https://low.example/low.m3u8");
    // The last variant gives no RESOLUTION, and its height stays 0 instead of taking the 720 of
    // the variant before it.
    EXPECT_EQ(variants[2].height, 0);
}

// The header has to be the first text that is not blank. A segment line ahead of it rules the
// playlist out, while a leading line of spaces does not, and a header with nothing after it still
// counts as an empty media playlist.
TEST(HlsPlaylist, TextWithoutTheHeaderIsNoPlaylist) {
    for (const char* text : {"", "\n\n", "<html><body>404</body></html>", "seg0.ts\n#EXTM3U\n",
                             "#EXTINF:2,\nseg0.ts\n"})
        EXPECT_EQ(ParsePlaylist(text, kAddress).kind, Playlist::Kind::NotPlaylist) << text;
    EXPECT_EQ(ParsePlaylist(" \n#EXTM3U\n", kAddress).kind, Playlist::Kind::Media);
}

// Huge, negative and non-numeric values must become 0 without losing the segment that carries
// them. The first range would overflow when its length is added to its offset; it is read as
// length 0, and the range after it, which has no offset, then starts at 0.
TEST(HlsPlaylist, NumbersPastAnyRealPlaylistAreNone) {
    const auto media =
        ParsePlaylist(
            "#EXTM3U\n#EXT-X-TARGETDURATION:1e300\n#EXT-X-MEDIA-SEQUENCE:-5\n"
            "#EXTINF:1e300,\n#EXT-X-BYTERANGE:9223372036854775807@9223372036854775807\na.ts\n"
            "#EXTINF:nan,\n#EXT-X-BYTERANGE:10\na.ts\n#EXTINF:2.5,\nb.ts\n",
            kAddress)
            .media;
    ASSERT_EQ(media.segments.size(), 3u);
    EXPECT_EQ(media.segments[0].duration, 0);
    EXPECT_EQ(media.segments[1].duration, 0);
    EXPECT_EQ(media.segments[0].byteRange->length, 0);
    EXPECT_EQ(media.segments[1].byteRange->offset, 0);
    EXPECT_EQ(media.mediaSequence, 0);
    EXPECT_DOUBLE_EQ(media.Seconds(), 2.5);
    // The 1e300 from the text is not written back. The longest segment lasts 2.5 seconds, and the
    // target duration is a whole number that must cover it, hence 3.
    EXPECT_NE(WritePlaylist(media).find("#EXT-X-TARGETDURATION:3\n"), std::string::npos);
}

// The comma inside the quotes must not split the list, the space before URI is skipped, and the
// quotes are taken off the value. A name that is not in the list gives an empty string.
TEST(HlsPlaylist, AttributeValues) {
    const std::string list = "METHOD=AES-128, URI=\"k,1.key\",IV=0x10";
    EXPECT_EQ(player::hls::AttributeValue(list, "METHOD"), "AES-128");
    EXPECT_EQ(player::hls::AttributeValue(list, "URI"), "k,1.key");
    EXPECT_EQ(player::hls::AttributeValue(list, "IV"), "0x10");
    EXPECT_EQ(player::hls::AttributeValue(list, "KEYFORMAT"), "");
}

}  // namespace
