/*
 * Picks title words from a fixed table by any integer index and turns UTF-8 text into ASCII with
 * JavaScript escapes. The two functions share no state.
 */
#include "sampleweb/sample_words.h"

#include <cstdio>
#include <iterator>

namespace sampleweb {
namespace {

const char* const kWords[] = {"星河", "江湖", "夏日", "长歌", "远山", "孤城", "归途",
                              "潮汐", "青鸟", "白夜", "云端", "旧梦", "风起", "寒露",
                              "烈火", "微光", "深海", "晨曦", "暗涌", "归来", "山海"};

}  // namespace

std::string SampleWord(int n) {
    const int count = static_cast<int>(std::size(kWords));
    // The second remainder keeps negative n in range: with 21 words, -1 gives 20, the last word.
    return kWords[((n % count) + count) % count];
}

std::string JsUnicodeEscaped(const std::string& utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += utf8[i++];
            continue;
        }
        // The sample texts are in the Basic Multilingual Plane: two or three bytes.
        const int length = lead >= 0xE0 ? 3 : 2;
        // The lead byte's payload bits come first, then six bits per following byte: E6 98 9F
        // gives 6, 198, 661F.
        unsigned code = lead & (length == 3 ? 0x0F : 0x1F);
        for (int k = 1; k < length && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", code);
        out += escape;
        i += length;
    }
    return out;
}

}  // namespace sampleweb
