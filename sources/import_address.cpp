/*
 * Turns an address as written in a shared list into the form a source keeps, and derives keys and
 * tests from addresses. NormalizeImportAddress trims the text, takes off one wrapping proxy per
 * round through WrappedAddress, and last drops the interface's parameters. That order matters: a
 * proxy's query must still be whole when it is searched, and the parameters to drop are the
 * innermost address's. All of it works on the text alone, with no request sent.
 */
#include "sources/import_address.h"

#include <array>

#include "extract/text.h"
#include "web/url_join.h"

namespace sources {
namespace {

// The interface's own parameters: a list's copy of them says nothing about the source.
constexpr std::array<std::string_view, 8> kInterfaceParameters = {"ac", "at", "wd",  "t",
                                                                  "pg", "h",  "ids", "limit"};

std::string_view TrimmedBlanks(std::string_view text) {
    // ASCII blanks and the ideographic blank (U+3000) pasted from Chinese pages.
    for (bool changed = true; changed;) {
        // Repeats until a pass removes nothing, as taking off a U+3000 may uncover a space and the
        // other way round.
        changed = false;
        // The cast matters where char is signed: a UTF-8 byte such as 0xE3 would be negative and
        // count as a blank.
        while (!text.empty() && static_cast<unsigned char>(text.front()) <= 0x20)
            text.remove_prefix(1), changed = true;
        while (!text.empty() && static_cast<unsigned char>(text.back()) <= 0x20)
            text.remove_suffix(1), changed = true;
        if (text.starts_with("\xE3\x80\x80")) text.remove_prefix(3), changed = true;
        if (text.ends_with("\xE3\x80\x80")) text.remove_suffix(3), changed = true;
    }
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" without two hex digits after it is kept as written: "%2F" gives "/", while "50%" and "%zz"
// pass unchanged.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool StartsWithWebScheme(std::string_view text) {
    const auto lower = extract::AsciiLower(text.substr(0, 8));
    return lower.starts_with("http://") || lower.starts_with("https://");
}

// Where the scheme's "//" ends (the host starts); npos for no http(s) address.
std::size_t HostStart(std::string_view address) {
    if (!StartsWithWebScheme(address)) return std::string_view::npos;
    return address.find("//") + 2;
}

// The real address a proxy wraps, or "" when the address wraps none.
std::string WrappedAddress(std::string_view address) {
    // Without an http(s) scheme host is npos, so both searches from it find nothing and the result
    // is "".
    const auto host = HostStart(address);
    const auto query = address.find('?', host);
    // A parameter whose value is an address: "?url=https%3A%2F%2Fsite..." or "&u=https://...".
    if (query != std::string_view::npos) {
        std::string_view rest = address.substr(query + 1);
        while (!rest.empty()) {
            const auto amp = rest.find('&');
            const auto pair = rest.substr(0, amp);
            const auto equals = pair.find('=');
            if (equals != std::string_view::npos) {
                // Decoded before the test, so "https%3A%2F%2Fsite" counts as an address; the first
                // parameter that holds one wins.
                const auto value = PercentDecoded(pair.substr(equals + 1));
                if (StartsWithWebScheme(value)) {
                    // What follows the wrapped address's own "&" belongs to it when it was not
                    // encoded.
                    return amp == std::string_view::npos || value.find('?') == std::string::npos
                               ? value
                               : value + std::string(rest.substr(amp));
                }
            }
            if (amp == std::string_view::npos) break;
            rest.remove_prefix(amp + 1);
        }
    }
    // An address in the path: "https://proxy.example/https://site/api.php/provide/vod/".
    const auto path = address.find('/', host);
    if (path == std::string_view::npos) return {};
    const auto inner = address.substr(path + 1);
    // The plain form is tried first, so an address written unencoded keeps its own percent
    // escapes.
    if (StartsWithWebScheme(inner)) return std::string(inner);
    const auto decoded = PercentDecoded(inner);
    if (StartsWithWebScheme(decoded)) return decoded;
    return {};
}

bool IsInterfaceParameter(std::string_view pair) {
    const auto name = extract::AsciiLower(pair.substr(0, pair.find('=')));
    for (const auto parameter : kInterfaceParameters)
        if (name == parameter) return true;
    return false;
}

// The address without the interface's own parameters; a query left empty goes entirely.
std::string WithoutInterfaceQuery(std::string_view address) {
    const auto query = address.find('?');
    if (query == std::string_view::npos) return std::string(address);
    std::string kept;
    std::string_view rest = address.substr(query + 1);
    const auto fragment = rest.find('#');
    // A fragment after the query is dropped, as it would otherwise stick to the last pair.
    if (fragment != std::string_view::npos) rest = rest.substr(0, fragment);
    while (true) {
        const auto amp = rest.find('&');
        const auto pair = rest.substr(0, amp);
        if (!pair.empty() && !IsInterfaceParameter(pair))
            kept += (kept.empty() ? "" : "&") + std::string(pair);
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    std::string out(address.substr(0, query));
    if (!kept.empty()) out += "?" + kept;
    return out;
}

}  // namespace

std::string NormalizeImportAddress(std::string_view written) {
    std::string address(TrimmedBlanks(written));
    // A proxy may wrap another proxy; a few rounds are enough for any real list.
    for (int round = 0; round < 4 && HostStart(address) != std::string::npos; ++round) {
        auto inner = WrappedAddress(address);
        if (inner.empty()) break;
        // Trimmed again because decoding can bring out blanks, as a "%20" at the end does.
        address = std::string(TrimmedBlanks(inner));
    }
    // Text that is no http(s) address, such as a file's path, comes back only trimmed, with a "?"
    // in it untouched.
    if (HostStart(address) == std::string::npos) return address;
    return WithoutInterfaceQuery(address);
}

std::string AddressKey(std::string_view address) {
    std::string key(address);
    const auto host = HostStart(key);
    if (host != std::string::npos) {
        const auto end = key.find_first_of("/?#", host);
        for (std::size_t i = 0; i < std::min(end, key.size()); ++i)
            if (key[i] >= 'A' && key[i] <= 'Z') key[i] = static_cast<char>(key[i] - 'A' + 'a');
    }
    while (!key.empty() && key.back() == '/') key.pop_back();
    return key;
}

std::string HostOf(std::string_view address) {
    if (!StartsWithWebScheme(address)) return {};
    return std::string(web::AuthorityOf(address));
}

bool LooksLikeCollectionApi(std::string_view address) {
    const auto lower = extract::AsciiLower(address);
    auto has = [&lower](std::string_view part) { return lower.find(part) != std::string::npos; };
    const bool phpUnder = [&] {
        for (const std::string_view folder : {"/inc/", "/api/"}) {
            const auto at = lower.find(folder);
            // The ".php" must come after the folder: "/inc/feed.php" passes, "/feed.php/inc/" does
            // not. The folder's first occurrence is enough, as it leaves the longest rest to
            // search.
            if (at != std::string::npos && lower.find(".php", at) != std::string::npos) return true;
        }
        return false;
    }();
    return has("/provide/vod") || has("/api.php/") || has("/at/xml") || has("/at/json") || phpUnder;
}

}  // namespace sources
