/*
 * Builds the small HTML pages that stand for a song player and a few plain pages, each put into
 * the same frame by Page. The scripts report to the server by fetching /played, so the server can
 * learn what a browser really did.
 */
#include "sampleweb/music_pages.h"

#include "side_windows/click_sound.h"

namespace sampleweb {
namespace {

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" + title +
           "</title>\r\n</head>\r\n<body>\r\n" + body + "\r\n</body>\r\n</html>\r\n";
}

}  // namespace

// The script takes the song from the address's "#hash=" part and accepts hex digits only; without
// a match the hash is empty. start() reports "song=" at once, while "playing=" waits for the
// audio's playing event. That event can fire again as the clip loops, so the reported flag lets
// one through per song, and start() resets it. A refused play() is swallowed, leaving just the
// first report.
std::string SongPage() {
    return Page(
        "酷狗音乐",
        "<p id=\"song\"></p>\r\n"
        "<audio id=\"player\" src=\"" +
            std::string(kSongClipPath) +
            "\" autoplay loop></audio>\r\n"
            "<script>\r\n"
            "var player = document.getElementById('player');\r\n"
            "var hash = '';\r\n"
            "var reported = false;\r\n"
            "function start() {\r\n"
            "  var found = /hash=([0-9A-Fa-f]+)/.exec(location.hash);\r\n"
            "  hash = found ? found[1] : '';\r\n"
            "  reported = false;\r\n"
            "  document.getElementById('song').textContent = hash;\r\n"
            "  fetch('/played?song=' + hash);\r\n"
            "  player.currentTime = 0;\r\n"
            "  player.play().catch(function () {});\r\n"
            "}\r\n"
            "player.addEventListener('playing', function () {\r\n"
            "  if (reported) return;\r\n"
            "  reported = true;\r\n"
            "  document.title = 'playing ' + hash;\r\n"
            "  fetch('/played?playing=' + hash);\r\n"
            "});\r\n"
            "// Another song is only another \"#hash=\": the page stays and changes the song.\r\n"
            "window.addEventListener('hashchange', start);\r\n"
            "start();\r\n"
            "</script>");
}

// The clip is made on the first call and kept, so the returned reference stays valid for later
// requests.
const std::string& SongClip() {
    static const std::string clip = side_windows::ToneWav(440.0, 2000, 0.0);
    return clip;
}

std::string StopPage() { return Page("", ""); }

std::string ContactPage() {
    return Page("联系作者", "<h1>联系作者</h1>\r\n<p>邮箱：lizhou@example.com</p>");
}

std::string UserGroupPage() {
    return Page("栗舟用户群", "<h1>栗舟用户群</h1>\r\n<script>fetch('/played?group=1');</script>");
}

}  // namespace sampleweb
