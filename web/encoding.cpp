#include "web/encoding.h"

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "extract/gbk_tables.h"
#include "extract/icu_converter.h"
#include "extract/text_between.h"

namespace web {

namespace {

constexpr const char* kGbk = "windows-936";

using extract::Converter;
using extract::OpenConverter;

// Sized by ICU's pre-flight: a charset such as SCSU or BOCU-1 gives more UTF-16 units
// than it has bytes.
std::u16string Decode(std::string_view bytes, UConverter* from) {
    if (bytes.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length =
        ucnv_toUChars(from, nullptr, 0, bytes.data(), static_cast<int32_t>(bytes.size()), &status);
    if (status != U_BUFFER_OVERFLOW_ERROR && !U_SUCCESS(status)) return {};
    std::u16string wide(static_cast<std::size_t>(length), u'\0');
    status = U_ZERO_ERROR;
    ucnv_toUChars(from, wide.data(), length, bytes.data(), static_cast<int32_t>(bytes.size()),
                  &status);
    return U_SUCCESS(status) ? wide : std::u16string();
}

// UTF-16 to a text, through UTF-8: a lone surrogate is U+FFFD, so "?".
std::string Utf16ToGbk(std::u16string_view wide) {
    if (wide.empty()) return {};
    std::string utf8(wide.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(utf8.data(), static_cast<int32_t>(utf8.size()), &length, wide.data(),
                       static_cast<int32_t>(wide.size()), 0xFFFD, nullptr, &status);
    if (!U_SUCCESS(status)) return {};
    utf8.resize(static_cast<std::size_t>(length));
    return extract::Utf8ToGbkByTable(utf8).value_or(std::string());
}

std::u16string GbkToUtf16(std::string_view text) {
    const std::string utf8 = extract::GbkToUtf8(text);
    std::u16string wide(utf8.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(wide.data(), static_cast<int32_t>(wide.size()), &length, utf8.data(),
                         static_cast<int32_t>(utf8.size()), 0xFFFD, nullptr, &status);
    if (!U_SUCCESS(status)) return {};
    wide.resize(static_cast<std::size_t>(length));
    return wide;
}

// Bytes in one charset to bytes in another, through a small pivot: no UTF-16 copy of a
// whole page is made, and the result grows as the output comes (its first guess is the
// input's size times `expected`).
std::string Convert(std::string_view bytes, const char* fromName, const char* toName,
                    double expected) {
    const Converter from = OpenConverter(fromName);
    const Converter to = OpenConverter(toName);
    if (!from || !to || bytes.empty()) return {};
    std::string out;
    out.reserve(static_cast<std::size_t>(static_cast<double>(bytes.size()) * expected) + 16);
    constexpr std::size_t kPiece = 64 * 1024;
    std::array<char, kPiece> piece;
    std::array<UChar, 4096> pivot;
    UChar* pivotSource = pivot.data();
    UChar* pivotTarget = pivot.data();
    const char* source = bytes.data();
    bool reset = true;
    for (;;) {
        char* target = piece.data();
        UErrorCode status = U_ZERO_ERROR;
        ucnv_convertEx(to.get(), from.get(), &target, piece.data() + piece.size(), &source,
                       bytes.data() + bytes.size(), pivot.data(), &pivotSource, &pivotTarget,
                       pivot.data() + pivot.size(), reset, true, &status);
        reset = false;
        out.append(piece.data(), static_cast<std::size_t>(target - piece.data()));
        if (status == U_BUFFER_OVERFLOW_ERROR) continue;  // the piece was full
        if (!U_SUCCESS(status)) return {};
        return out;
    }
}

// Well-formed UTF-8 goes by table; anything else is decoded by ICU first, whose
// substitution rules (one U+FFFD for each broken piece, so one "?") the text keeps.
std::string Utf8ToGbk(std::string_view utf8) {
    if (auto text = extract::Utf8ToGbkByTable(utf8)) return std::move(*text);
    const Converter from = OpenConverter("UTF-8");
    if (!from) return {};
    return Utf16ToGbk(Decode(utf8, from.get()));
}

// A converted text, read back as a text, ends at its first zero character.
std::string UpToZero(std::string text) {
    text.resize(std::min(text.size(), text.find('\0')));
    return text;
}

// Web labels whose ICU namesakes decode differently from browsers.
struct LabelAlias {
    std::string_view label;
    const char* converter;
};
constexpr std::array kLabelAliases = {
    LabelAlias{"gb2312", kGbk},
    LabelAlias{"gbk", kGbk},
    LabelAlias{"x-gbk", kGbk},
    LabelAlias{"iso-8859-1", "windows-1252"},
    LabelAlias{"latin1", "windows-1252"},
    LabelAlias{"us-ascii", "windows-1252"},
};

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// Value of `digits` hexadecimal digits at pos, or -1.
int HexAt(std::u16string_view text, std::size_t pos, std::size_t digits) {
    if (pos + digits > text.size()) return -1;
    int value = 0;
    for (std::size_t k = 0; k < digits; ++k) {
        const int digit = HexValue(text[pos + k]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool IsOctal(char16_t c) { return c >= u'0' && c <= u'7'; }

// The escapes of a single-quoted script string literal. An escape the literal does not
// know stands for its character; a backslash at the very end is kept.
std::u16string DecodeLiteralEscapes(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] != u'\\' || pos + 1 == text.size()) {
            out += text[pos];
            continue;
        }
        const char16_t escaped = text[++pos];
        switch (escaped) {
            case u'b':
                out += u'\b';
                break;
            case u'f':
                out += u'\f';
                break;
            case u'n':
                out += u'\n';
                break;
            case u'r':
                out += u'\r';
                break;
            case u't':
                out += u'\t';
                break;
            case u'v':
                out += u'\v';
                break;
            case u'x': {
                const int value = HexAt(text, pos + 1, 2);
                if (value < 0) {
                    out += u'x';
                } else {
                    out += static_cast<char16_t>(value);
                    pos += 2;
                }
                break;
            }
            case u'u': {
                const int value = HexAt(text, pos + 1, 4);
                if (value < 0) {
                    out += u'u';
                } else {
                    out += static_cast<char16_t>(value);
                    pos += 4;
                }
                break;
            }
            default:
                if (IsOctal(escaped)) {
                    // Legacy octal escape: up to three digits, at most \377.
                    int value = escaped - u'0';
                    const std::size_t maxDigits = escaped <= u'3' ? 3 : 2;
                    for (std::size_t digits = 1;
                         digits < maxDigits && pos + 1 < text.size() && IsOctal(text[pos + 1]);
                         ++digits)
                        value = value * 8 + (text[++pos] - u'0');
                    out += static_cast<char16_t>(value);
                } else {
                    out += escaped;
                }
        }
    }
    return out;
}

// The script function unescape: %uXXXX and %XX; any other "%" stays.
std::u16string DecodePercentEscapes(std::u16string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        if (text[pos] == u'%') {
            if (pos + 1 < text.size() && text[pos + 1] == u'u') {
                const int value = HexAt(text, pos + 2, 4);
                if (value >= 0) {
                    out += static_cast<char16_t>(value);
                    pos += 5;
                    continue;
                }
            }
            const int value = HexAt(text, pos + 1, 2);
            if (value >= 0) {
                out += static_cast<char16_t>(value);
                pos += 2;
                continue;
            }
        }
        out += text[pos];
    }
    return out;
}

Text ReplaceExact(const Text& text, std::vector<std::pair<Text, Text>> pairs) {
    extract::ReplaceOptions exact;
    exact.matchCase = true;
    return extract::ReplaceMany(text, pairs, exact);
}

}  // namespace

Text Utf8ToText(std::string_view utf8) { return UpToZero(Utf8ToGbk(utf8)); }

std::string TextToUtf8(std::string_view text) { return UpToZero(extract::GbkToUtf8(text)); }

std::string TextToGbk(std::string_view text) { return extract::TextToStrictGbk(text); }

Text UrlEncode(const Text& text, bool keepUnreserved, bool utf8) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string bytes = utf8 ? TextToUtf8(text) : TextToGbk(text);
    Text encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const bool unreserved = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                                (c >= 'a' && c <= 'z') || c == '-' || c == '.';
        if (keepUnreserved && unreserved) {
            encoded += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        encoded += '%';
        encoded += kHex[byte >> 4];
        encoded += kHex[byte & 0x0F];
    }
    return encoded;
}

Text UnescapeUnicode(const Text& text) {
    if (text.empty()) return {};
    // Line breaks and apostrophes are parked where the literal cannot touch them.
    Text prepared = ReplaceExact(text, {{"\r\n", "{$}"}});
    if (!prepared.empty() && prepared.front() == '\r') prepared.erase(0, 1);
    prepared = ReplaceExact(prepared, {{"\\u", "%u"}, {"'", "\xA1\xAF"}});

    const std::u16string wide = GbkToUtf16(prepared);
    Text decoded = UpToZero(Utf16ToGbk(DecodePercentEscapes(DecodeLiteralEscapes(wide))));
    if (decoded.empty()) decoded = UpToZero(Utf16ToGbk(DecodePercentEscapes(wide)));
    return ReplaceExact(decoded, {{"\xA1\xAF", "'"}, {"{$}", "\r\n"}});
}

bool IsUtf8Label(std::string_view charsetLabel) {
    const std::string label = extract::AsciiLower(extract::Trim(charsetLabel));
    return label == "utf-8" || label == "utf8";
}

Text DecodeCharset(std::string_view bytes, std::string_view charsetLabel) {
    const std::string label = extract::AsciiLower(extract::Trim(charsetLabel));
    if (label.empty()) return Text(bytes);  // ICU would open its default converter
    const auto alias = std::find_if(kLabelAliases.begin(), kLabelAliases.end(),
                                    [&](const LabelAlias& a) { return a.label == label; });
    if (IsUtf8Label(label)) return Utf8ToGbk(bytes);
    const char* charset = alias != kLabelAliases.end() ? alias->converter : label.c_str();
    // Code page 936 is the texts' own: its bytes stay, and so do GB18030's four-byte codes
    // in it, as browsers read them; a byte that starts no character becomes "?".
    if (charset == std::string_view(kGbk)) return Utf8ToGbk(extract::GbkToUtf8(bytes));
    if (!OpenConverter(charset)) return Text(bytes);
    return Utf8ToGbk(Convert(bytes, charset, "UTF-8", 1.5));
}

}  // namespace web
