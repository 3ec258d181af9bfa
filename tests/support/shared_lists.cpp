/*
 * Builds configuration texts by plain concatenation. They are not strict JSON: they hold comments
 * and trailing commas, so a reader of them must tolerate both.
 */
#include "support/shared_lists.h"

namespace testsupport {

// Names and addresses go in unescaped, so they must hold no quote or backslash. The name serves as
// key and as name.
std::string TvboxConfiguration(const std::vector<SharedSite>& sites) {
    std::string text = "// published list\n{\"sites\": [\n";
    for (const auto& site : sites)
        text += "  {\"key\": \"" + site.name + "\", \"name\": \"" + site.name +
                "\", \"type\": " + std::to_string(site.type) + ", \"api\": \"" + site.api +
                "\"},\n";
    // The last site keeps its comma before the closing bracket; with no sites the array is simply
    // empty.
    return text + "], \"lives\": [{\"name\": \"tv\"}]}\n";
}

std::string LargeTvboxConfiguration(std::size_t sites) {
    std::string text =
        "// generated\n{\n  \"spider\": \"https://x.test/spider.jar;md5;0123\",\n  \"sites\": [\n";
    // Every fourth site is XML: of sites 0 to 7, numbers 3 and 7 get type 0 and the at/xml/ path,
    // the others type 1 and the bare path. The number also goes into key, name and host, so no two
    // sites are alike.
    for (std::size_t i = 0; i < sites; ++i) {
        const auto n = std::to_string(i);
        text +=
            "    {\"key\": \"site" + n + "\", \"name\": \"\xE8\xB5\x84\xE6\xBA\x90" + n +
            "\", \"type\": " + (i % 4 == 3 ? "0" : "1") + ", \"api\": \"https://host" + n +
            ".test/api.php/provide/vod/" + (i % 4 == 3 ? "at/xml/" : "") +
            "\", \"searchable\": 1, \"quickSearch\": 1, \"filterable\": 0,"
            " \"playerType\": \"1\", \"changeable\": 1, \"timeout\": 15, /* kept by the client */"
            " \"style\": {\"type\": \"rect\", \"ratio\": 1.433}, \"playUrl\": \"\", \"click\": "
            "\"\", \"hide\": 0,"
            " \"ext\": {\"flag\": [\"qq\", \"iqiyi\", \"youku\", \"mgtv\"], \"danmu\": false,"
            " \"header\": {\"User-Agent\": \"Mozilla/5.0 (Windows NT 10.0; Win64; x64) "
            "AppleWebKit/537.36\"}},"
            " \"categories\": [\"\xE7\x94\xB5\xE5\xBD\xB1\", "
            "\"\xE8\xBF\x9E\xE7\xBB\xAD\xE5\x89\xA7\","
            " \"\xE7\xBB\xBC\xE8\x89\xBA\", \"\xE5\x8A\xA8\xE6\xBC\xAB\"]},\n";
    }
    // Closes the list after the last site's comma and leaves another comma after the parses array.
    text +=
        "  ],\n  \"parses\": [{\"name\": \"p\", \"type\": 0, \"url\": "
        "\"https://p.test/?url=\"}],\n}\n";
    return text;
}

}  // namespace testsupport
