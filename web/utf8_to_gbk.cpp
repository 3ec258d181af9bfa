#include "web/utf8_to_gbk.h"

#include <unicode/ucnv.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace web {
namespace {

// The GBK bytes of every BMP code point, taken once from ICU's code page 936 converter: a
// value below 0x100 is one byte, kNothing none (the converter drops a few, such as U+FEFF),
// any other is a lead byte (0x81 and up) and a trail byte.
class GbkOfCodePoint final {
public:
    GbkOfCodePoint() : bytes_(0x10000, '?') {
        for (unsigned code = 0; code < 0x80; ++code) bytes_[code] = static_cast<std::uint16_t>(code);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-936", &status);
        if (!U_SUCCESS(status)) return;
        for (unsigned code = 0x80; code <= 0xFFFF; ++code) {
            if (code >= 0xD800 && code <= 0xDFFF) continue;  // no character of its own
            const UChar unit = static_cast<UChar>(code);
            char out[4];
            status = U_ZERO_ERROR;
            ucnv_resetFromUnicode(converter);
            const int32_t length = ucnv_fromUChars(converter, out, sizeof out, &unit, 1, &status);
            const auto byte = [&](int k) { return static_cast<unsigned char>(out[k]); };
            if (U_SUCCESS(status) && length == 0) bytes_[code] = kNothing;
            if (U_SUCCESS(status) && length == 1) bytes_[code] = byte(0);
            if (U_SUCCESS(status) && length == 2)
                bytes_[code] = static_cast<std::uint16_t>(byte(0) << 8 | byte(1));
        }
        ucnv_close(converter);
        ready_ = true;
    }

    bool Ready() const { return ready_; }
    // Writes the character's bytes at `out`; returns the place after them.
    char* Write(char* out, unsigned code) const {
        const std::uint16_t value = bytes_[code];
        if (value == kNothing) return out;
        if (value >= 0x100) *out++ = static_cast<char>(value >> 8);
        *out++ = static_cast<char>(value & 0xFF);
        return out;
    }

private:
    static constexpr std::uint16_t kNothing = 0xFFFF;
    std::vector<std::uint16_t> bytes_;
    bool ready_ = false;
};

const GbkOfCodePoint& Table() {
    static const GbkOfCodePoint table;
    return table;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8) {
    const GbkOfCodePoint& table = Table();
    if (!table.Ready() || utf8.starts_with("\xEF\xBB\xBF")) return std::nullopt;
    // No character takes more bytes in GBK than in UTF-8: the output is written in place.
    std::string out(utf8.size(), '\0');
    char* next = out.data();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    for (std::size_t pos = 0; pos < size;) {
        // ASCII is the same byte on both sides, eight at a time where it can.
        std::size_t run = pos;
        for (std::uint64_t word; run + 8 <= size; run += 8) {
            std::memcpy(&word, bytes + run, 8);
            if (word & 0x8080808080808080ULL) break;
        }
        while (run < size && bytes[run] < 0x80) ++run;
        std::memcpy(next, utf8.data() + pos, run - pos);
        next += run - pos;
        if ((pos = run) == size) break;

        const unsigned char lead = bytes[pos];
        const auto at = [&](std::size_t k) { return pos + k < size ? bytes[pos + k] : 0; };
        if (lead >= 0xC2 && lead <= 0xDF && IsContinuation(at(1))) {
            next = table.Write(next, (lead & 0x1Fu) << 6 | (at(1) & 0x3Fu));
            pos += 2;
        } else if (lead >= 0xE0 && lead <= 0xEF && IsContinuation(at(1)) && IsContinuation(at(2)) &&
                   !(lead == 0xE0 && at(1) < 0xA0) && !(lead == 0xED && at(1) > 0x9F)) {
            next = table.Write(next, (lead & 0x0Fu) << 12 | (at(1) & 0x3Fu) << 6 | (at(2) & 0x3Fu));
            pos += 3;
        } else if (lead >= 0xF0 && lead <= 0xF4 && IsContinuation(at(1)) && IsContinuation(at(2)) &&
                   IsContinuation(at(3)) && !(lead == 0xF0 && at(1) < 0x90) &&
                   !(lead == 0xF4 && at(1) > 0x8F)) {
            *next++ = '?';  // beyond the BMP: nothing in code page 936
            pos += 4;
        } else {
            return std::nullopt;
        }
    }
    out.resize(static_cast<std::size_t>(next - out.data()));
    return out;
}

}  // namespace web
