#pragma once
// The native player's test streams: ten kinds of stream made with ffmpeg at build time
// (make_streams.cmake, into the build folder), served by the sample web below
// "/streams/<kind>/..." and, through a slow CDN at 200 KB/s, below "/slow/streams/...";
// a collection-API source "测试流采集" lists them as play lines of one title. The advert
// that the spliced playlists carry comes from a second server on another port (another
// origin): below "/ads/cors/" with Access-Control-Allow-Origin, below "/ads/nocors/" without.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace httplib {
class Server;
}

namespace sampleweb {

// Below the server's root: "/api/streams" + kApiPath; its name in lizhou.ini's [apisites].
inline constexpr std::string_view kStreamsApi = "streams";
inline constexpr std::string_view kStreamsApiName = "测试流采集";
// The title that carries the streams; a search for a word it holds ("测试流") finds it.
inline constexpr std::string_view kStreamsTitle = "十种测试流";
inline constexpr int kStreamsItemId = 9001;
// The slow CDN's pace.
inline constexpr std::size_t kSlowCdnBytesPerSecond = 200 * 1024;
// The segment of the "broken" stream from which on every segment answers 404 (0-based:
// the 7th).
inline constexpr int kFirstMissingSegment = 6;

struct TestStream {
    const char* line;  // the play line's name in the collection-API answer
    const char* path;  // below "/streams/"
    const char* what;  // what it is, for the README and the tests
};

// The ten kinds (the slow CDN is an eleventh line: the first kind below "/slow").
const std::vector<TestStream>& TestStreamKinds();

class TestStreams final {
public:
    // Adds the routes to the sample web's server and starts the advert host.
    explicit TestStreams(httplib::Server& server);
    ~TestStreams();
    TestStreams(const TestStreams&) = delete;
    TestStreams& operator=(const TestStreams&) = delete;

    // "http://127.0.0.1:PORT" of the advert host.
    std::string AdvertRoot() const;
    // Ends every slow transfer at once (the server is stopping).
    void Stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The collection-API answers of the streams source: the one title for a word it holds (or
// an empty word), and its detail for its id.
std::string StreamsVideoList(std::string_view word, const std::string& root);
std::string StreamsDetail(std::string_view ids, const std::string& root);

// A file of the streams folder (path below "/streams/"), for a server that sends it its own way.
std::optional<std::string> ReadStreamFile(const std::string& path);

}  // namespace sampleweb
