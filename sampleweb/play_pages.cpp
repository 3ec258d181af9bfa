/*
 * Builds the HTML pages that play an episode and picks the media bytes they load. ParsePage,
 * OtherEndpointPage and SharePage differ in caption, clip and report text, and hand these to
 * PlayerPage for the markup and script. The browser then asks for the clip, which MediaAt resolves
 * to an asset, and the page's script sends the report back once the clip advances. No state is
 * kept between calls.
 */
#include "sampleweb/play_pages.h"

#include "sampleweb/assets.h"
#include "sampleweb/form_body.h"
#include "sampleweb/result_pages.h"
#include "sampleweb/site_forms.h"

namespace sampleweb {
namespace {

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The title and the report come from the clip's own progress, so a test sees that the
// browser really decodes it.
std::string PlayerPage(const std::string& caption, std::string_view shown, std::string_view clip,
                       const std::string& report) {
    // Caption, clip and report go into the markup and script as they are, so callers must pass
    // text without quotes or markup; shown may hold what a client sent and is escaped.
    std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n";
    page += CharsetMeta(Charset::Utf8);
    page += "\r\n<title>" + caption + "</title>\r\n";
    page +=
        "<style>body{margin:0;background:#000;color:#ccc;font:13px sans-serif}"
        "video{display:block;width:100%;max-height:90vh;background:#000}"
        "p{margin:4px 8px;word-break:break-all}</style>\r\n";
    page += "</head>\r\n<body>\r\n";
    page += "<video id=\"video\" src=\"" + std::string(clip) +
            "\" autoplay muted loop playsinline width=\"320\" height=\"180\"></video>\r\n";
    page += "<p id=\"caption\">" + caption + "</p>\r\n";
    page += "<p id=\"address\">" + HtmlEscape(shown) + "</p>\r\n";
    page +=
        "<script>\r\n"
        "(function () {\r\n"
        "  var video = document.getElementById('video');\r\n"
        "  var reported = false;\r\n"
        "  video.addEventListener('timeupdate', function () {\r\n"
        "    if (!(video.currentTime > 0)) return;\r\n"
        "    document.title = 'playing ' + video.currentTime.toFixed(2);\r\n"
        "    if (reported) return;\r\n"
        "    reported = true;\r\n"
        "    fetch('/played?" +
        report +
        "', {cache: 'no-store'});\r\n"
        "  });\r\n"
        "})();\r\n"
        "</script>\r\n";
    page += "</body>\r\n</html>\r\n";
    return page;
}

// "hls/lz10e02/index.m3u8": an episode of the item with the long stream.
bool IsLongStream(std::string_view path) {
    // The closing "e" ends the item number, so "hls/lz100e01/" does not count as item 10.
    const std::string folder = "hls/lz" + std::to_string(kLongStreamItem) + "e";
    return path.rfind(folder, 0) == 0;
}

}  // namespace

// Takes the whole rest of the target, later "&" parts included: "/jx1/?url=a&b=2" gives "a&b=2".
// Without a query or a "url=" in it the result is empty.
std::string ReceivedAddress(std::string_view target) {
    std::size_t question = target.find('?');
    if (question == std::string_view::npos) return {};
    std::size_t start = target.find("url=", question);
    if (start == std::string_view::npos) return {};
    return PercentDecode(target.substr(start + 4));
}

std::string ParsePage(int n, std::string_view received) {
    return PlayerPage("解析接口" + std::to_string(n), received, kWebmClip,
                      "jx=" + std::to_string(n));
}

std::string OtherEndpointPage(std::string_view received) {
    return PlayerPage("其他解析", received, kWebmClip, "jx=other");
}

std::string SharePage(std::string_view code) {
    return PlayerPage("云播分享", code, kMp4Clip, "share=" + std::string(code));
}

std::optional<MediaFile> MediaAt(std::string_view path) {
    if (path.rfind("hls/", 0) == 0) {
        // The folder name matters to IsLongStream alone; segments are looked up by file name.
        std::string_view file = path.substr(path.rfind('/') + 1);
        if (file == "index.m3u8")
            return MediaFile{Asset(IsLongStream(path) ? "long.m3u8" : file),
                             "application/vnd.apple.mpegurl"};
        // An unknown segment name has an empty asset and ends as no media rather than as an empty
        // file.
        if (EndsWith(file, ".ts") && !Asset(file).empty())
            return MediaFile{Asset(file), "video/mp2t"};
        return std::nullopt;
    }
    if (path.find('/') != std::string_view::npos) return std::nullopt;
    if (EndsWith(path, ".webm")) return MediaFile{Asset("clip.webm"), "video/webm"};
    if (EndsWith(path, ".mp4")) return MediaFile{Asset("clip.mp4"), "video/mp4"};
    return std::nullopt;
}

}  // namespace sampleweb
