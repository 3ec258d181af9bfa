#include "sampleweb/music_pages.h"

#include "windows/click_sound.h"

namespace sampleweb {
namespace {

std::string Page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n<meta charset=\"utf-8\">\r\n<title>" + title +
           "</title>\r\n</head>\r\n<body>\r\n" + body + "\r\n</body>\r\n</html>\r\n";
}

}  // namespace

std::string SongPage() {
    return Page("酷狗音乐",
                "<p id=\"song\"></p>\r\n"
                "<audio id=\"player\" src=\"" + std::string(kSongClipPath) + "\" autoplay loop></audio>\r\n"
                "<script>\r\n"
                "var found = /hash=([0-9A-Fa-f]+)/.exec(location.hash);\r\n"
                "var hash = found ? found[1] : '';\r\n"
                "document.getElementById('song').textContent = hash;\r\n"
                "fetch('/played?song=' + hash);\r\n"
                "document.getElementById('player').addEventListener('playing', function () {\r\n"
                "  document.title = 'playing ' + hash;\r\n"
                "  fetch('/played?playing=' + hash);\r\n"
                "}, {once: true});\r\n"
                "</script>");
}

const std::string& SongClip() {
    static const std::string clip = windows::ToneWav(440.0, 2000, 0.0);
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
