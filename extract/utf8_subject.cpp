#include "extract/utf8_subject.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "extract/text.h"

namespace extract {

namespace {

// UTF-8 form of one GBK character: up to three bytes (GBK lies in the BMP) and a length.
struct Utf8Char {
    std::array<char, 3> bytes{};
    std::uint8_t length = 0;
};

Utf8Char EncodeUtf8(char16_t unit) {
    Utf8Char c;
    if (unit < 0x80) {
        c.bytes[0] = static_cast<char>(unit);
        c.length = 1;
    } else if (unit < 0x800) {
        c.bytes[0] = static_cast<char>(0xC0 | (unit >> 6));
        c.bytes[1] = static_cast<char>(0x80 | (unit & 0x3F));
        c.length = 2;
    } else {
        if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0xFFFD;
        c.bytes[0] = static_cast<char>(0xE0 | (unit >> 12));
        c.bytes[1] = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        c.bytes[2] = static_cast<char>(0x80 | (unit & 0x3F));
        c.length = 3;
    }
    return c;
}

// Table of every non-ASCII GBK character, taken once from ICU's code page 936 converter.
// Index: a single byte 0x80..0xFF as itself, a pair as (lead << 8 | trail).
class GbkTable final {
public:
    GbkTable() : chars_(0x10000, EncodeUtf8(0xFFFD)) {
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-936", &status);
        if (!U_SUCCESS(status)) return;
        // Stop at errors, so an unassigned code reads as U+FFFD rather than a control.
        ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                            &status);
        for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
            const bool single = code <= 0xFF;
            const char bytes[2] = {static_cast<char>(single ? code : code >> 8),
                                   static_cast<char>(code & 0xFF)};
            const std::string_view text(bytes, single ? 1 : 2);
            if (!single && CharLength(text, 0) != 2) continue;  // not a character
            char16_t unit[4];
            status = U_ZERO_ERROR;
            ucnv_reset(converter);
            const int32_t length = ucnv_toUChars(converter, unit, 4, text.data(),
                                                 static_cast<int32_t>(text.size()), &status);
            if (U_SUCCESS(status) && length == 1) chars_[code] = EncodeUtf8(unit[0]);
        }
        ucnv_close(converter);
    }

    const Utf8Char& operator[](unsigned code) const { return chars_[code]; }

private:
    std::vector<Utf8Char> chars_;
};

const GbkTable& Table() {
    static const GbkTable table;
    return table;
}

std::size_t AsciiRunEnd(std::string_view text, std::size_t pos) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    while (pos + 8 <= text.size()) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + pos, 8);
        if (word & kHighBits) break;
        pos += 8;
    }
    while (pos < text.size() && static_cast<unsigned char>(text[pos]) < 0x80) ++pos;
    return pos;
}

inline std::size_t Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return 4;
}

// The conversion loop; `onChar(utf8Start, gbkStart, asciiRunLength)` sees every ASCII run
// and every other character before it is written. The output grows a slice at a time and
// is written in place: appending character by character costs more than the lookups.
template <typename OnChar>
void Convert(std::string_view gbk, std::string& utf8, OnChar onChar) {
    constexpr std::size_t kSlice = 64 * 1024;
    const GbkTable& table = Table();
    utf8.reserve(gbk.size() + gbk.size() / 2 + 16);
    std::size_t used = 0;
    const auto room = [&](std::size_t bytes) {
        if (used + bytes > utf8.size()) utf8.resize(used + std::max(bytes, kSlice));
        return utf8.data() + used;
    };
    for (std::size_t pos = 0; pos < gbk.size();) {
        const std::size_t runEnd = AsciiRunEnd(gbk, pos);
        if (runEnd > pos) {
            onChar(used, pos, runEnd - pos);
            std::memcpy(room(runEnd - pos), gbk.data() + pos, runEnd - pos);
            used += runEnd - pos;
            pos = runEnd;
            continue;
        }
        const std::size_t length = CharLength(gbk, pos);
        const unsigned lead = static_cast<unsigned char>(gbk[pos]);
        const unsigned code =
            length == 2 ? (lead << 8 | static_cast<unsigned char>(gbk[pos + 1])) : lead;
        onChar(used, pos, 0);
        const Utf8Char& c = table[code];
        std::memcpy(room(3), c.bytes.data(), 3);
        used += c.length;
        pos += length;
    }
    utf8.resize(used);
}

}  // namespace

Utf8Subject::Utf8Subject(std::string_view gbk) {
    checkpoints_.reserve(gbk.size() * 3 / 2 / kBlock + 2);
    auto mark = [this](std::size_t utf8Start, std::size_t gbkStart, std::size_t asciiRun) {
        // Blocks whose start fell inside the previous character begin here; inside an
        // ASCII run both offsets advance together.
        const std::size_t end = asciiRun ? utf8Start + asciiRun : utf8Start + 1;
        while (checkpoints_.size() * kBlock < end) {
            const std::size_t blockStart = checkpoints_.size() * kBlock;
            const std::size_t into = blockStart > utf8Start ? blockStart - utf8Start : 0;
            checkpoints_.push_back({static_cast<std::uint32_t>(utf8Start + into),
                                    static_cast<std::uint32_t>(gbkStart + into)});
        }
    };
    Convert(gbk, utf8_, mark);
    while (checkpoints_.size() * kBlock <= utf8_.size())
        checkpoints_.push_back({static_cast<std::uint32_t>(utf8_.size()),
                                static_cast<std::uint32_t>(gbk.size())});
}

std::size_t Utf8Subject::GbkOffset(std::string_view gbk, std::size_t utf8Offset) const {
    if (utf8Offset >= utf8_.size()) return gbk.size();
    std::size_t block = utf8Offset / kBlock;
    if (checkpoints_[block].utf8 > utf8Offset) --block;
    std::size_t utf8 = checkpoints_[block].utf8;
    std::size_t gbkOffset = checkpoints_[block].gbk;
    while (utf8 < utf8Offset) {
        const auto lead = static_cast<unsigned char>(utf8_[utf8]);
        if (lead < 0x80) {  // ASCII is the same byte on both sides
            ++utf8;
            ++gbkOffset;
            continue;
        }
        utf8 += Utf8Length(lead);
        gbkOffset += CharLength(gbk, gbkOffset);
    }
    return gbkOffset;
}

std::string GbkToUtf8(std::string_view gbk) {
    std::string utf8;
    Convert(gbk, utf8, [](std::size_t, std::size_t, std::size_t) {});
    return utf8;
}

}  // namespace extract
