#include "sources/lenient_json.h"

#include <algorithm>
#include <string>

namespace sources {
namespace {

// Past a comment starting at `at` ("//" or "/*"); `at` itself when none starts there.
std::size_t PastComment(std::string_view text, std::size_t at) {
    if (at + 1 >= text.size() || text[at] != '/') return at;
    if (text[at + 1] == '/') {
        const auto end = text.find('\n', at + 2);
        return end == std::string_view::npos ? text.size() : end;
    }
    if (text[at + 1] == '*') {
        const auto end = text.find("*/", at + 2);
        return end == std::string_view::npos ? text.size() : end + 2;
    }
    return at;
}

// The next byte after `at` that is neither a blank nor part of a comment.
std::size_t NextSignificant(std::string_view text, std::size_t at) {
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            ++at;
            continue;
        }
        const auto past = PastComment(text, at);
        if (past == at) return at;
        at = past;
    }
    return at;
}

// The text with every comma that stands right before "]" or "}" made a blank, so the
// positions the parser reports are those of the text as written. Strings and comments are
// passed over ("http://" in a string is no comment).
std::string WithoutTrailingCommas(std::string_view text) {
    std::string out(text);
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '"') {
            for (++at; at < text.size() && text[at] != '"'; ++at)
                if (text[at] == '\\') ++at;
            ++at;
            continue;
        }
        if (c == '/') {
            const auto past = PastComment(text, at);
            at = past == at ? at + 1 : past;
            continue;
        }
        if (c == ',') {
            const auto next = NextSignificant(text, at + 1);
            if (next < text.size() && (text[next] == ']' || text[next] == '}')) out[at] = ' ';
        }
        ++at;
    }
    return out;
}

// Line and column (in UTF-8 characters) of the byte at `offset`.
void PlaceOf(std::string_view text, std::size_t offset, LenientJson& place) {
    offset = std::min(offset, text.size());
    place.line = 1;
    place.column = 1;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++place.line;
            place.column = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++place.column;
        }
    }
}

// Where the text holds what the message quotes ("... parsing '7e960'"); 0 when it does not.
std::size_t QuotedPlace(std::string_view text, std::string_view message) {
    const auto first = message.find('\'');
    const auto last = message.rfind('\'');
    if (first == std::string_view::npos || last <= first) return 0;
    const auto quoted = message.substr(first + 1, last - first - 1);
    const auto at = quoted.empty() ? std::string_view::npos : text.find(quoted);
    return at == std::string_view::npos ? 0 : at;
}

}  // namespace

std::string_view FirstSignificantTail(std::string_view text) {
    return text.substr(std::min(NextSignificant(text, 0), text.size()));
}

LenientJson ParseLenientJson(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::string cleaned = WithoutTrailingCommas(text);
    LenientJson result;
    try {
        result.value = nlohmann::ordered_json::parse(cleaned, nullptr, true, true);
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // error.byte is the 1-based position of the byte that stopped the reading.
        PlaceOf(text, error.byte == 0 ? 0 : error.byte - 1, result);
        result.value = nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    } catch (const nlohmann::ordered_json::exception& error) {
        // A number past what a double holds ("7e960") is no parse error and tells no
        // place; the message quotes the number, which is found in the text.
        PlaceOf(text, QuotedPlace(text, error.what()), result);
        result.value = nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded);
    }
    return result;
}

}  // namespace sources
