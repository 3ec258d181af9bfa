#pragma once
// More collection-API sources of the sample web that carry the same titles as 栗子采集, as
// real sources share one catalogue: what gathering one title's sources is tried on.
// Below "/api/<key>/api.php/provide/vod/" like the others.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sampleweb {

struct ApiMirror {
    std::string_view key;   // in the address
    std::string_view name;  // for [apisites]
    int delayMs;            // how long it takes to answer
};

// 栗子备用: the same titles and lines (named 备用…), after 250 ms; 栗子繁體: the titles
// in traditional characters with full-width letters and a blank here and there, its lines
// named 繁體…, at once. The sample web's own media addresses of a mirror end in "?from=KEY".
const std::vector<ApiMirror>& ApiMirrors();

// The answer of the mirror `key` to ac/wd/ids/pg as 栗子采集 answers them, its titles
// and line names its own; nullopt when key is no mirror.
std::optional<std::string> ApiMirrorAnswer(std::string_view key, std::string_view ac,
                                           std::string_view word, std::string_view ids,
                                           std::string_view page, const std::string& root);

}  // namespace sampleweb
