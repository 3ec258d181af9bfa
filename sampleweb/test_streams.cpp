/*
 * Serves the test streams' files over HTTP and describes the same streams as one title of a
 * collection API. A request passes from the route to Serve, which reads the file or builds a
 * spliced playlist, and then goes out whole or through SendSlowly. The constructor adds the routes
 * first, then starts the advert host and stores its port, which Serve writes into the spliced
 * playlists. The route handlers share one Impl by plain pointer, so the TestStreams object must
 * live as long as the server can still answer. Stop raises a flag that slow transfers look at
 * before each piece.
 */
#include "sampleweb/test_streams.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "sampleweb/api_answers.h"
#include "sampleweb/listening_server.h"

namespace sampleweb {
namespace {

using Json = nlohmann::ordered_json;

// Where make_streams.cmake put the streams (the build folder).
const std::filesystem::path kStreamsFolder = LIZHOU_STREAMS_DIR;

// The order matters twice: play lines are listed in it, and the first entry is also the stream
// offered through the slow CDN.
const std::vector<TestStream> kKinds = {
    {"H.264 TS", "h264-ts/index.m3u8", "H.264 + AAC in MPEG-TS HLS, 6 s in 2 s segments, 320x180"},
    {"HEVC TS", "hevc-ts/index.m3u8", "HEVC + AAC in MPEG-TS HLS, 6 s"},
    {"H.264 MP4", "h264-mp4/film.mp4", "H.264 + AAC in MP4, 6 s"},
    {"HEVC MP4", "hevc-mp4/film.mp4", "HEVC (hvc1) + AAC in MP4, 6 s"},
    {"fMP4", "fmp4/index.m3u8", "H.264 + AAC in fragmented MP4 HLS (init.mp4, .m4s), 6 s"},
    {"AES-128", "aes/index.m3u8", "H.264 TS HLS encrypted with AES-128 (key.bin), 6 s"},
    {"三种清晰度", "master/master.m3u8",
     "a master playlist of 480x270, 320x180 and 160x90, 6 s each"},
    {"插播广告", "spliced/index.m3u8",
     "a 60 s film (4 s segments) with a 12 s advert (3 s segments, 256x144, colour bars) spliced "
     "in "
     "after 20 s from the advert host, with CORS"},
    {"广告无CORS", "spliced-nocors/index.m3u8", "the same, the advert host sending no CORS header"},
    {"第7段起404", "broken/index.m3u8",
     "12 s in 1 s segments; from the 7th segment on every one answers 404"},
};

// Kept out of kKinds because it has no files of its own; StreamsItem adds it as the last line.
constexpr const char* kSlowLine = "慢速CDN";

// Goes by the extension, dot included and case as written. The AES key (key.bin) matches none and
// goes out as plain bytes.
std::string ContentType(const std::filesystem::path& file) {
    const std::string extension = file.extension().string();
    if (extension == ".m3u8") return "application/vnd.apple.mpegurl";
    if (extension == ".ts") return "video/mp2t";
    if (extension == ".mp4") return "video/mp4";
    if (extension == ".m4s") return "video/iso.segment";
    return "application/octet-stream";
}

// The segment lines of one of ffmpeg's playlists: every "#EXTINF" and address line.
std::string SegmentLines(const std::string& playlist, const std::string& prefix) {
    std::istringstream lines(playlist);
    std::string line, kept;
    // Other "#" lines are dropped, the end mark among them, so the result can be placed in the
    // middle of another playlist. The prefix turns a bare segment name into an address on another
    // host; an empty prefix leaves it relative.
    while (std::getline(lines, line)) {
        if (line.rfind("#EXTINF", 0) == 0) kept += line + "\n";
        if (!line.empty() && line[0] != '#') kept += prefix + line + "\n";
    }
    return kept;
}

// The film with the advert spliced in after its fifth segment (20 s), as collection sites
// do: a discontinuity before and after it, the advert's segments from the advert host.
std::string SplicedPlaylist(const std::string& advertFolder) {
    const std::string film = SegmentLines(ReadStreamFile("spliced/film.m3u8").value_or(""), "");
    const std::string advert =
        SegmentLines(ReadStreamFile("spliced/ad.m3u8").value_or(""), advertFolder);
    // Each segment takes two lines, "#EXTINF" and its address, so ten line feeds make five
    // segments, and 5 x 4 s = 20 s. cut ends just behind the tenth line feed, where the sixth
    // segment's "#EXTINF" begins.
    std::size_t cut = 0;
    for (int line = 0; line < 10 && cut != std::string::npos; ++line)
        cut = film.find('\n', cut) + 1;
    // The header is written anew because SegmentLines dropped both originals. The target duration
    // of 4 covers the film's 4 s segments and the advert's 3 s ones. The discontinuity marks tell
    // the player to expect another encoding, here a picture of 256x144.
    return "#EXTM3U\n#EXT-X-VERSION:3\n#EXT-X-TARGETDURATION:4\n#EXT-X-PLAYLIST-TYPE:VOD\n" +
           film.substr(0, cut) + "#EXT-X-DISCONTINUITY\n" + advert + "#EXT-X-DISCONTINUITY\n" +
           film.substr(cut) + "#EXT-X-ENDLIST\n";
}

// "seg7.ts" -> 7; -1 for another name.
int SegmentNumber(const std::string& name) {
    // The whole name must match, and four digits at most keep std::stoi within an int:
    // "seg12345.ts" gives -1.
    static const std::regex kSegment(R"(seg([0-9]{1,4})\.ts)");
    std::smatch match;
    return std::regex_match(name, match, kSegment) ? std::stoi(match[1].str()) : -1;
}

}  // namespace

const std::vector<TestStream>& TestStreamKinds() { return kKinds; }

// Members are destroyed in reverse order, so listening goes before the adverts server it was
// given.
struct TestStreams::Impl {
    httplib::Server adverts;
    std::optional<ListeningServer> listening;
    int advertPort = 0;
    // Atomic because Stop sets it on one thread while server threads read it in the middle of a
    // transfer.
    std::atomic<bool> stopping{false};

    void Serve(const std::string& path, bool slow, httplib::Response& res) const;
    void SendSlowly(std::string bytes, const std::string& type, httplib::Response& res) const;
};

// path is the part behind "streams/". The two built playlists are matched by their full names
// before the "spliced-nocors/" prefix, which would otherwise catch the second. That prefix has 15
// characters, so "spliced-nocors/film.m3u8" reads "spliced/film.m3u8" and both kinds share one set
// of files. In "broken/", seg5.ts is served and seg6.ts is not, while index.m3u8 has the number -1
// and so passes the test.
void TestStreams::Impl::Serve(const std::string& path, bool slow, httplib::Response& res) const {
    const std::string advertRoot = "http://127.0.0.1:" + std::to_string(advertPort);
    std::optional<std::string> bytes;
    if (path == "spliced/index.m3u8")
        bytes = SplicedPlaylist(advertRoot + "/ads/cors/");
    else if (path == "spliced-nocors/index.m3u8")
        bytes = SplicedPlaylist(advertRoot + "/ads/nocors/");
    else if (path.rfind("spliced-nocors/", 0) == 0)
        bytes = ReadStreamFile("spliced/" + path.substr(15));
    else if (path.rfind("broken/", 0) != 0 || SegmentNumber(path.substr(7)) < kFirstMissingSegment)
        bytes = ReadStreamFile(path);
    // Both a file that cannot be read and a segment held back on purpose arrive here as an empty
    // optional.
    if (!bytes) {
        res.status = 404;
        return res.set_content("<html><body>404</body></html>", "text/html");
    }
    res.set_header("Access-Control-Allow-Origin", "*");
    const std::string type = ContentType(path);
    slow ? SendSlowly(std::move(*bytes), type, res) : res.set_content(std::move(*bytes), type);
}

// 200 KB/s in pieces of a twentieth of a second.
void TestStreams::Impl::SendSlowly(std::string bytes, const std::string& type,
                                   httplib::Response& res) const {
    // 204800 / 20 = 10240 bytes every 50 ms. Time spent writing comes on top, so the real pace is
    // at most 200 KB/s.
    constexpr std::size_t kPiece = kSlowCdnBytesPerSecond / 20;
    // httplib calls the provider after this function has returned, so the bytes need an owner that
    // lives on in the lambda; copies of the lambda share them.
    auto body = std::make_shared<std::string>(std::move(bytes));
    res.set_content_provider(
        body->size(), type,
        [this, body](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
            // Returning false makes httplib break off the transfer. The check comes before each
            // pause, so a stop is noticed about 50 ms later at worst, unless a write is blocking.
            if (stopping) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // The last piece is whatever remains: a body of 25000 bytes goes out as 10240, 10240
            // and 4520.
            const std::size_t piece = std::min({kPiece, length, body->size() - offset});
            return sink.write(body->data() + offset, piece);
        });
}

// Must run before the server starts answering, as advertPort is set at the end and is not guarded
// by a lock.
TestStreams::TestStreams(httplib::Server& server) : impl_(std::make_unique<Impl>()) {
    // The first group is "slow/" or empty, and its length alone chooses the pace; the second is
    // the path for Serve.
    server.Get(R"(/(slow/)?streams/(.+))",
               [impl = impl_.get()](const httplib::Request& req, httplib::Response& res) {
                   impl->Serve(req.matches[2].str(), req.matches[1].length() > 0, res);
               });
    // Both addresses read the same advert files and differ in the CORS header alone, so a player's
    // different behaviour can be put down to that header.
    impl_->adverts.Get(R"(/ads/(cors|nocors)/(ad[0-9]{1,3}\.ts))", [](const httplib::Request& req,
                                                                      httplib::Response& res) {
        const std::optional<std::string> bytes = ReadStreamFile("spliced/" + req.matches[2].str());
        if (!bytes) return void(res.status = 404);
        if (req.matches[1].str() == "cors") res.set_header("Access-Control-Allow-Origin", "*");
        res.set_content(*bytes, "video/mp2t");
    });
    // One request per connection, so that no idle kept-alive connection occupies a worker of the
    // advert host.
    impl_->adverts.set_keep_alive_max_count(1);
    impl_->listening.emplace(impl_->adverts, 0, "sample web's advert host");
    impl_->advertPort = impl_->listening->Port();
}

// The flag goes up first, so slow transfers are already ending while the advert host shuts down.
TestStreams::~TestStreams() {
    Stop();
    impl_->listening->Stop();
}

// Sets the flag without waiting for transfers to finish. Nothing clears it again: a slow request
// that comes later ends before its first piece.
void TestStreams::Stop() { impl_->stopping = true; }

std::string TestStreams::AdvertRoot() const {
    return "http://127.0.0.1:" + std::to_string(impl_->advertPort);
}

namespace {

// One title, one play line per kind (and the slow CDN), two episodes each: the second is
// the same stream under another query, so the next episode has somewhere to go.
Json StreamsItem(const std::string& root) {
    // Both strings grow together, since the n-th name in from belongs to the n-th group in url.
    // "$$$" parts the lines, "#" the episodes of a line and "$" an episode's label from its
    // address.
    std::string from, url;
    auto line = [&](const std::string& name, const std::string& address) {
        from += (from.empty() ? "" : "$$$") + name;
        url += (url.empty() ? "" : "$$$") + std::string("第1集$") + address + "#第2集$" + address +
               "?ep=2";
    };
    for (const TestStream& kind : kKinds) line(kind.line, root + "/streams/" + kind.path);
    // Segment addresses that the playlist gives relatively resolve below "/slow" too, so the
    // segments are slowed along with it.
    line(kSlowLine, root + "/slow/streams/" + kKinds.front().path);
    return Json{{"vod_id", kStreamsItemId},
                {"type_id", 1},
                {"type_name", "测试"},
                {"vod_name", std::string(kStreamsTitle)},
                {"vod_pic", root + "/covers/1.jpg"},
                {"vod_time", "2027-01-03 00:00:00"},
                {"vod_play_from", from},
                {"vod_play_server", "no"},
                {"vod_play_note", "$$$"},
                {"vod_play_url", url}};
}

// Without the item the answer keeps code 1 with an empty list and total 0, which reads as no hits
// and not as a refusal.
std::string StreamsAnswer(bool withItem, const std::string& root) {
    Json list = Json::array();
    if (withItem) list.push_back(StreamsItem(root));
    return Json{{"code", 1},
                {"msg", "数据列表"},
                {"page", 1},
                {"pagecount", 1},
                {"limit", "20"},
                {"total", withItem ? 1 : 0},
                {"list", std::move(list)}}
        .dump();
}

}  // namespace

std::string StreamsVideoList(std::string_view word, const std::string& root) {
    return StreamsAnswer(std::string_view(kStreamsTitle).find(word) != std::string_view::npos,
                         root);
}

// Compares whole entries between commas, so "19001" does not match. For "7,9001" the entries start
// at 0 and 2; std::min turns the missing last comma into the length 6, start becomes 7 and the
// loop ends.
std::string StreamsDetail(std::string_view ids, const std::string& root) {
    const std::string id = std::to_string(kStreamsItemId);
    bool found = false;
    for (std::size_t start = 0; start <= ids.size();) {
        const std::size_t comma = std::min(ids.find(',', start), ids.size());
        found = found || ids.substr(start, comma - start) == id;
        start = comma + 1;
    }
    return StreamsAnswer(found, root);
}

std::optional<std::string> ReadStreamFile(const std::string& path) {
    // Paths come from the request: only names the streams folder holds, no way out of it.
    if (path.find("..") != std::string::npos) return std::nullopt;
    // Binary mode keeps segment bytes from being altered by line-end translation on Windows.
    std::ifstream in(kStreamsFolder / path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace sampleweb
