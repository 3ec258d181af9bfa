/*
 * Builds the fixed pages that play the part of the remote configuration. One table row holds the
 * values that differ between run modes, and ConfigDocument looks a row up by name and wraps it
 * with addresses made from the caller's root. IsConfigName searches the same table, so a new row
 * is accepted by both at once.
 */
#include "sampleweb/config_documents.h"

#include "sampleweb/result_pages.h"

namespace sampleweb {
namespace {

struct RunModeValues {
    std::string_view name;
    const char* bbh;  // published version
    const char* ms;   // run mode
    const char* tz1;  // update notice, "/" between lines
    const char* tz2;  // service notice
};

constexpr RunModeValues kDocuments[] = {
    {"normal", "v1.6", "1", "当前已是最新版本/感谢您使用栗舟", ""},
    {"end", "v1.6", "0", "当前已是最新版本/感谢您使用栗舟", ""},
    {"update", "v1.7", "1",
     "发现新版本 v1.7/修复了搜索偶尔中断的问题/新增两个解析接口/请前往下载页面更新", ""},
    {"notice", "v1.6", "2", "当前已是最新版本/感谢您使用栗舟",
     "服务器正在维护/预计两小时后恢复/给您带来的不便敬请谅解"},
};

// No separator stands between key and value: "MS" with "1" gives "MS1#". A value must hold no "#"
// itself, as that would close it early.
std::string Line(std::string_view key, const std::string& value) {
    return std::string(key) + value + "#\r\n";
}

}  // namespace

bool IsConfigName(std::string_view name) {
    for (const RunModeValues& document : kDocuments) {
        if (document.name == name) return true;
    }
    return false;
}

// Ends in "url=" so that an episode's address can be appended as it stands; n = 2 gives root +
// "/jx2/?url=".
std::string ParsePrefix(const std::string& root, int n) {
    return root + "/jx" + std::to_string(n) + "/?url=";
}

std::optional<std::string> ConfigDocument(std::string_view name, const std::string& root) {
    for (const RunModeValues& d : kDocuments) {
        if (d.name != name) continue;
        // The run mode comes first: the program takes the first "ms" in any letter case.
        std::string page = "<!DOCTYPE html>\r\n<html>\r\n<head>\r\n";
        // The tag announces GBK while the returned text is still UTF-8, so the two agree only once
        // the text has been converted for sending.
        page += CharsetMeta(Charset::Gbk);
        page += "\r\n<title>栗舟公告</title>\r\n</head>\r\n<body>\r\n";
        page += "<div style=\"display:none\">\r\n";
        page += Line("MS", d.ms);
        page += Line("BBH", d.bbh);
        page += Line("XZDZ", root + std::string(kDownloadPage));
        page += Line("TZ1", d.tz1);
        page += Line("TZ2", d.tz2);
        page += Line("GGTP", root + std::string(kAdvertPicture));
        page += Line("YPPHGG", root + std::string(kRankingsBanner));
        page += Line("YPHDPGG", root + std::string(kSlidesBanner));
        // Writes the keys JX1 to JX5, each with the prefix of the parse interface of that number.
        for (int n = 1; n <= 5; ++n) page += Line("JX" + std::to_string(n), ParsePrefix(root, n));
        page += Line("BFYGG", root + std::string(kPlayerAdvert));
        page += "</div>\r\n<p>栗舟公告页</p>\r\n</body>\r\n</html>\r\n";
        return page;
    }
    return std::nullopt;
}

}  // namespace sampleweb
