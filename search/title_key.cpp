#include "search/title_key.h"

#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <array>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string_view>
#include <unordered_map>

#include "extract/gbk_literal.h"
#include "web/encoding.h"

namespace search {
namespace {

icu::UnicodeString Unicode(const Text& text) {
    return icu::UnicodeString::fromUTF8(web::TextToUtf8(text));
}

// The traditional-to-simplified transliterator is costly to build and not to be shared
// between threads unguarded: one for the process, asked under a lock and only for a
// character not seen before; what it answered is kept for every thread.
UChar32 Simplified(UChar32 c) {
    if (c < 0x2E80) return c;  // no CJK below this
    static std::shared_mutex lock;
    static std::unordered_map<UChar32, UChar32> known;
    {
        std::shared_lock reading(lock);
        if (const auto hit = known.find(c); hit != known.end()) return hit->second;
    }
    static const std::unique_ptr<icu::Transliterator> toSimplified = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::Transliterator> made(
            icu::Transliterator::createInstance("Traditional-Simplified", UTRANS_FORWARD, status));
        return U_SUCCESS(status) ? std::move(made) : nullptr;
    }();
    std::unique_lock writing(lock);
    UChar32 simplified = c;
    if (toSimplified) {
        icu::UnicodeString one(c);
        toSimplified->transliterate(one);
        if (one.countChar32() == 1) simplified = one.char32At(0);
    }
    return known.emplace(c, simplified).first->second;
}

// Full-width forms to their half-width ASCII, the ideographic space to a blank.
UChar32 HalfWidth(UChar32 c) {
    if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
    return c == 0x3000 ? 0x20 : c;
}

icu::UnicodeString Folded(const Text& title) {
    const std::string utf8 = web::TextToUtf8(title);
    icu::UnicodeString kept;
    for (int32_t i = 0, length = static_cast<int32_t>(utf8.size()); i < length;) {
        UChar32 c;
        U8_NEXT(utf8.data(), i, length, c);
        if (c < 0) continue;
        c = HalfWidth(c);
        if (u_isUWhiteSpace(c)) continue;
        kept.append(u_foldCase(Simplified(c), U_FOLD_CASE_DEFAULT));
    }
    return kept;
}

// The value of Chinese numerals up to 99 ("二", "十", "十二", "二十三"); 0 when none.
int ChineseNumber(const icu::UnicodeString& digits) {
    static const UChar32 kDigits[] = {0x96F6, 0x4E00, 0x4E8C, 0x4E09, 0x56DB,   // 零一二三四
                                      0x4E94, 0x516D, 0x4E03, 0x516B, 0x4E5D};  // 五六七八九
    constexpr UChar32 kTen = 0x5341;                                            // 十
    const auto digit = [&](UChar32 c) {
        for (int d = 0; d < 10; ++d)
            if (kDigits[d] == c) return d;
        return c == 0x4E24 ? 2 : -1;  // 两
    };
    const int32_t n = digits.length();
    const int32_t ten = digits.indexOf(static_cast<UChar>(kTen));
    if (ten < 0) return n == 1 && digit(digits[0]) > 0 ? digit(digits[0]) : 0;
    const int tens = ten == 0 ? 1 : (ten == 1 ? digit(digits[0]) : -1);
    const int ones = ten == n - 1 ? 0 : (ten == n - 2 ? digit(digits[n - 1]) : -1);
    return tens > 0 && ones >= 0 ? tens * 10 + ones : 0;
}

int AsciiNumber(const icu::UnicodeString& digits) {
    if (digits.isEmpty() || digits.length() > 3) return 0;
    int value = 0;
    for (int32_t i = 0; i < digits.length(); ++i) {
        if (digits[i] < u'0' || digits[i] > u'9') return 0;
        value = value * 10 + (digits[i] - u'0');
    }
    return value;
}

// Digits at the end of text, from where they start.
int32_t TrailingDigits(const icu::UnicodeString& text) {
    int32_t start = text.length();
    while (start > 0 && text[start - 1] >= u'0' && text[start - 1] <= u'9') --start;
    return start;
}

// Cuts a season written at the end off name and gives its number; 1 when there is none.
int CutSeason(icu::UnicodeString& name) {
    constexpr UChar kOrdinal = 0x7B2C;                 // 第
    constexpr UChar kSeason = 0x5B63, kPart = 0x90E8;  // 季, 部
    const int32_t n = name.length();
    if (n > 2 && (name[n - 1] == kSeason || name[n - 1] == kPart)) {
        const int32_t at = name.lastIndexOf(kOrdinal);
        if (at > 0) {
            const icu::UnicodeString number(name, at + 1, n - 1 - (at + 1));
            const int season = AsciiNumber(number) ? AsciiNumber(number) : ChineseNumber(number);
            if (season > 0) {
                name.truncate(at);
                return season;
            }
        }
    }
    const int32_t digits = TrailingDigits(name);
    if (digits == n || digits == 0) return 1;
    const int season = AsciiNumber(name.tempSubStringBetween(digits));
    if (season == 0) return 1;
    // The name's length without the season; cut in place (a substring of name would alias
    // the buffer that the cut gives back).
    int32_t cut = digits;
    const auto asciiLetter = [](UChar c) { return c < 0x80 && u_isalpha(c); };
    static const icu::UnicodeString seasonWord(u"season");
    if (name.tempSubStringBetween(0, cut).endsWith(seasonWord))
        cut -= seasonWord.length();
    else if (cut >= 2 && name[cut - 1] == u's' && !asciiLetter(name[cut - 2]))
        cut -= 1;  // "S2"
    else if (n - digits > 2)
        return 1;  // three digits or more belong to the name ("2012")
    if (cut <= 0) return 1;
    name.truncate(cut);
    return season;
}

// The words that name a kind, made once.
struct KindWords {
    icu::UnicodeString film = Unicode("电影"_gbk), piece = Unicode("片"_gbk);
    std::array<icu::UnicodeString, 4> series = {Unicode("剧"_gbk), Unicode("动漫"_gbk),
                                                Unicode("综艺"_gbk), Unicode("番"_gbk)};
};
const KindWords& Kinds() {
    static const KindWords words;
    return words;
}

}  // namespace

std::string FoldTitle(const Text& title) {
    std::string out;
    Folded(title).toUTF8String(out);
    return out;
}

TitleKind KindOfCategory(const Text& category) {
    const icu::UnicodeString text = Folded(category);
    if (text.isEmpty()) return TitleKind::Unknown;
    const KindWords& words = Kinds();
    if (text.indexOf(words.film) >= 0 || text.endsWith(words.piece)) return TitleKind::Film;
    for (const icu::UnicodeString& series : words.series)
        if (text.indexOf(series) >= 0) return TitleKind::Series;
    return TitleKind::Unknown;
}

TitleKey NameKeyOf(const Text& title) {
    TitleKey key;
    icu::UnicodeString name = Folded(title);
    key.season = CutSeason(name);
    name.toUTF8String(key.name);
    return key;
}

TitleKey WithYearAndKind(TitleKey named, const Text& year, TitleKind kind) {
    // A year of 0 is what many sources send for none.
    if (year != "0") named.year = year;
    named.kind = kind;
    return named;
}

TitleKey KeyOf(const Text& title, const Text& year, const Text& category) {
    return WithYearAndKind(NameKeyOf(title), year, KindOfCategory(category));
}

bool SameTitle(const TitleKey& a, const TitleKey& b) {
    return a.name == b.name && a.season == b.season && YearAndKindAgree(a, b);
}

bool YearAndKindAgree(const TitleKey& a, const TitleKey& b) {
    if (!a.year.empty() && !b.year.empty() && a.year != b.year) return false;
    return a.kind == TitleKind::Unknown || b.kind == TitleKind::Unknown || a.kind == b.kind;
}

}  // namespace search
