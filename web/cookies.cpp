/*
 * Turns the Set-Cookie lines of a response header block into one "name=value; name=value" text and
 * merges it into the cookies the caller holds. TakeResponseCookies drives this: CookiesFromHeaders
 * reads the block after its header names are brought to one spelling, then MergeCookies updates
 * the caller's text in place.
 */
#include "web/cookies.h"

#include <algorithm>

#include "extract/text_between.h"
#include "web/fetch_page.h"

namespace web {
namespace {

constexpr std::string_view kSetCookie = "Set-Cookie";
constexpr std::string_view kWideBlank = "\xA1\xA1";

// Steps by whole characters, since a byte search could match across two of them: B0 A1 followed by
// A1 A2 holds A1 A1 in the middle.
Text WithoutBlanks(const Text& text) {
    Text kept;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t length = extract::CharLength(text, pos);
        const std::string_view character(text.data() + pos, length);
        if (character != " " && character != kWideBlank) kept += character;
        pos += length;
    }
    return kept;
}

// Without an equals sign, find gives npos and the whole item counts as the name.
Text CookieName(const Text& item) { return extract::Trim(item.substr(0, item.find('='))); }

Text Join(const std::vector<Text>& items, std::string_view separator) {
    Text joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) joined += separator;
        joined += items[i];
    }
    return joined;
}

}  // namespace

// Replacing the name with itself has an effect because the match ignores case: "set-cookie"
// becomes "Set-Cookie", which the exact searches rely on.
Text NormaliseSetCookie(const Text& headerBlock) {
    return extract::ReplaceMany(headerBlock, {{Text(kSetCookie), Text(kSetCookie)}});
}

Text CookiesFromHeaders(const Text& headerBlock) {
    Text cookies;
    for (const Text& line : extract::Split(NormaliseSetCookie(headerBlock), "\r\n")) {
        if (!extract::Contains(line, kSetCookie)) continue;
        // Only the first name=value pair counts; path, expiry and the like are dropped.
        const Text cookie = extract::Contains(line, ";")
                                ? extract::TextBetween(line, "Set-Cookie:", ";")
                                : extract::ReplaceMany(line, {{"Set-Cookie:", ""}});
        cookies += extract::Trim(cookie) + "; ";
    }
    // Drops the last "; ". The check keeps size() - 2 from wrapping round on an empty text.
    if (!cookies.empty()) cookies.resize(cookies.size() - 2);
    return cookies;
}

// Old "a=1; b=2" with new "a=3; c=4" gives "a=3; c=4; b=2", both returned and stored in
// oldCookies.
Text MergeCookies(Text& oldCookies, const Text& newCookies) {
    // New cookies first; an old one survives only when no cookie of its name is there yet.
    std::vector<Text> merged = extract::Split(WithoutBlanks(newCookies), ";");
    for (const Text& item : extract::Split(WithoutBlanks(oldCookies), ";")) {
        const Text name = CookieName(item);
        const bool known = std::any_of(merged.begin(), merged.end(),
                                       [&](const Text& kept) { return CookieName(kept) == name; });
        if (!known) merged.push_back(item);
    }
    // A cookie set to "deleted" is gone.
    Text joined;
    // This must follow the merge: "b=deleted" first keeps the old b out, then goes itself.
    for (const Text& item : merged)
        if (!item.ends_with("=deleted")) joined += item + "; ";
    if (!joined.empty()) joined.resize(joined.size() - 2);
    // The same name=value twice is kept once.
    std::vector<Text> unique;
    for (const Text& item : extract::Split(joined, "; "))
        if (std::find(unique.begin(), unique.end(), item) == unique.end()) unique.push_back(item);
    oldCookies = Join(unique, "; ");
    return oldCookies;
}

void TakeResponseCookies(const Text& headerBlock, std::optional<Text>& cookies,
                         Text& receivedCookies, std::optional<bool> mergeCookies) {
    receivedCookies = CookiesFromHeaders(headerBlock);
    // An unset mergeCookies counts as true. Without a merge the caller's cookies stay untouched.
    if (cookies && mergeCookies.value_or(true))
        receivedCookies = MergeCookies(*cookies, receivedCookies);
}

}  // namespace web
