#include "base/remote_config.h"

#include <unicode/ustring.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/version.h"
#include "extract/text_between.h"
#include "web/encoding.h"
#include "web/fetch_page.h"

namespace base {
namespace {

// How each key is cut: the markers are the key and "#"; some keys ignore ASCII case,
// the notices turn "/" into line breaks.
struct ConfigKey {
    const char* key;
    Text RemoteConfig::*field;
    bool ignoreCase;
    bool slashIsLineBreak;
};

const ConfigKey kConfigKeys[] = {
    {"BBH", &RemoteConfig::bbh, false, false},
    {"XZDZ", &RemoteConfig::xzdz, true, false},
    {"TZ1", &RemoteConfig::tz1, true, true},
    {"TZ2", &RemoteConfig::tz2, true, true},
    {"MS", &RemoteConfig::ms, true, false},
    {"GGTP", &RemoteConfig::ggtp, false, false},
    {"YPPHGG", &RemoteConfig::ypphgg, false, false},
    {"YPHDPGG", &RemoteConfig::yphdpgg, false, false},
    {"BFYGG", &RemoteConfig::bfygg, false, false},
};

constexpr char kPictureSuffix[] = ".jpg";

// Leading decimal digits as a number; none gives 0. Saturates instead of overflowing.
std::uint32_t LeadingNumber(std::string_view piece) {
    std::uint32_t number = 0;
    for (const char c : piece) {
        if (c < '0' || c > '9') break;
        // Past 0x10FFFF the number stops growing, so a long run of digits stays out of range
        // without wrapping: 1114112 followed by more digits remains 1114112.
        number = number > 0x10FFFF ? number : number * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return number;
}

}  // namespace

// Collects UTF-16 units first and converts them through UTF-8 at the end. Only the digits after
// each "&#" are read, so semicolons and any text between references are dropped.
Text DecodeCharRefs(const Text& text) {
    // "&" and "#" never occur inside a character (a GBK pair or a four-byte code), so a
    // byte search is safe.
    std::u16string units;
    for (auto at = text.find("&#"); at != Text::npos; at = text.find("&#", at)) {
        at += 2;
        const auto code = LeadingNumber(std::string_view(text).substr(at));
        if (code == 0) break;
        if (code <= 0xFFFF) {
            units.push_back(static_cast<char16_t>(code));
        } else if (code <= 0x10FFFF) {  // beyond one unit: written as its surrogate pair
            // 128512 (0x1F600) gives 0xD7C0 + 0x7D = 0xD83D here and 0xDC00 + 0x200 = 0xDE00
            // below. 0xD7C0 is 0xD800 less 0x40, which takes off the 0x10000 offset.
            units.push_back(static_cast<char16_t>(0xD7C0 + (code >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(u'\uFFFD');
        }
    }
    if (units.empty()) return {};
    // Three bytes per unit are enough: a single unit needs at most three, a surrogate pair four
    // for its two.
    std::string utf8(units.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    // A lone surrogate, which references can spell, becomes U+FFFD instead of failing the
    // conversion.
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length,
                       reinterpret_cast<const UChar*>(units.data()),
                       static_cast<int32_t>(units.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return {};
    utf8.resize(static_cast<std::size_t>(length));
    return web::Utf8ToText(utf8);
}

Text CutConfigValue(const Text& document, const Text& key, bool ignoreCase) {
    return extract::TextBetween(document, key, "#", std::nullopt, ignoreCase);
}

RemoteConfig CutRemoteConfig(const Text& document) {
    RemoteConfig config;
    config.document = document;
    for (const auto& key : kConfigKeys) {
        auto value = CutConfigValue(document, key.key, key.ignoreCase);
        if (key.slashIsLineBreak) value = extract::ReplaceMany(value, {{"/", "\r\n"}});
        config.*key.field = std::move(value);
    }
    for (std::size_t n = 0; n < config.jx.size(); ++n)
        config.jx[n] = CutConfigValue(document, "JX" + std::to_string(n + 1), false);
    return config;
}

// The suffix is added even to an empty value, which then yields ".jpg" and not "".
Text RemoteConfig::AdvertPictureAddress() const { return ggtp + kPictureSuffix; }
Text RemoteConfig::RankingsBannerAddress() const { return ypphgg + kPictureSuffix; }
Text RemoteConfig::SlidesBannerAddress() const { return yphdpgg + kPictureSuffix; }
Text RemoteConfig::PlayerAdvertAddress() const { return bfygg + kPictureSuffix; }

RunMode DecideRunMode(const Text& ms, const Text& bbh) {
    if (ms == "0") return RunMode::End;
    // Equality decides, not order: any BBH other than the own tag forces the update, an empty one
    // included.
    if (ms == "1") return bbh == kOwnVersionTag ? RunMode::Normal : RunMode::ForcedUpdate;
    if (ms == "2") return RunMode::ServiceNotice;
    // An empty or unknown MS ends up here and starts normally.
    return RunMode::Normal;
}

RunMode DecideRunMode(const RemoteConfig& config) { return DecideRunMode(config.ms, config.bbh); }

RemoteConfig FetchRemoteConfig(const Settings& settings, std::function<void()> keepAlive,
                               std::stop_token stop) {
    web::PageRequest request;
    request.url = settings.configAddress;
    request.keepAlive = std::move(keepAlive);
    request.stop = stop;
    return CutRemoteConfig(web::FetchPage(request));
}

}  // namespace base
