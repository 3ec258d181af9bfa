// The matcher's view of a page: every GBK character becomes one code point, every UTF-8
// character start maps back to the GBK offset of the same character, and a page that came
// in UTF-8 gives in one pass the text and view that decoding it and converting it back
// would give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "extract/gbk_tables.h"
#include "extract/subject.h"
#include "support/utf8_of.h"
#include "web/encoding.h"

namespace {

using testsupport::Utf8Of;

using extract::Subject;

TEST(Subject, EveryGbkCharacterBecomesOneCodePoint) {
    struct Case {
        const char* name;
        std::string gbk;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"ASCII", "abc <a href=\"x\">", "abc <a href=\"x\">"},
        {"double-byte", "中文"_gbk, "\xE4\xB8\xAD\xE6\x96\x87"},
        {"mixed", "a中b"_gbk,
         "a\xE4\xB8\xAD"
         "b"},
        // 0x80 is the euro sign of code page 936, 0xFF the converter's private-use
        // character; a lead byte at the very end has no trail.
        {"single high bytes", "\x80\xFF", "\xE2\x82\xAC\xEF\xA3\xB5"},
        {"lead byte at the end", "a\xD6", "a\xEF\xBF\xBD"},
        // Four-byte codes: beyond the BMP, in it, and one that is no character.
        {"four-byte", "\x94\x39\xFC\x36\x81\x30\x81\x30", "\xF0\x9F\x98\x80\xC2\x80"},
        {"four-byte code of no character",
         "\x84\x31\xA5\x30"
         "a",
         "\xEF\xBF\xBD"
         "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto subject = Subject::FromGbk(c.gbk);
        EXPECT_EQ(subject->utf8(), c.utf8);
        EXPECT_EQ(subject->Slice(0, c.utf8.size()), c.gbk);
        EXPECT_EQ(extract::GbkToUtf8(c.gbk), c.utf8);
    }
}

// Every slice of the engine's text between character boundaries, one character long,
// about forty long and the whole text, gives the GBK characters of that stretch, as found
// by walking both texts from the start.
void ExpectSlicesCutWholeCharacters(const Subject& subject, const Text& gbk) {
    const std::string_view utf8 = subject.utf8();
    std::vector<std::size_t> utf8Starts, gbkStarts;
    for (std::size_t offset = 0, gbkOffset = 0; offset <= utf8.size(); ++offset) {
        if (offset < utf8.size() && (static_cast<unsigned char>(utf8[offset]) & 0xC0) == 0x80)
            continue;
        utf8Starts.push_back(offset);
        gbkStarts.push_back(gbkOffset);
        if (gbkOffset < gbk.size()) gbkOffset += extract::CharLength(gbk, gbkOffset);
    }
    ASSERT_EQ(gbkStarts.back(), gbk.size());
    const std::size_t last = utf8Starts.size() - 1;
    for (std::size_t k = 0; k < last; ++k) {
        for (const std::size_t to : {k + 1, std::min(k + 41, last)}) {
            const Text expected = gbk.substr(gbkStarts[k], gbkStarts[to] - gbkStarts[k]);
            ASSERT_TRUE(subject.Slice(utf8Starts[k], utf8Starts[to]) == expected)
                << "characters " << k << " to " << to;
        }
    }
    EXPECT_TRUE(subject.Slice(0, utf8.size()) == gbk);
}

// A page of characters that all come back from UTF-8 as themselves is sliced by
// converting back; one with a byte that starts no character (U+FFFD in the engine's text)
// through the index into its own bytes.
TEST(Subject, SlicesOfALongPageCutWholeCharacters) {
    for (const std::string stray : {"", "\x81 ", "\x84\x31\xA5\x30"}) {
        SCOPED_TRACE(stray.empty() ? "every character comes back" : "with stray bytes");
        std::string gbk;
        for (int k = 0; gbk.size() < 300 * 1024; ++k)
            gbk += (k % 3 == 0)   ? (k % 2 ? "中"_gbk : "😀"_gbk)
                   : (k % 3 == 1) ? std::string(k % 70, 'x')
                                  : "\x80" + stray;
        ExpectSlicesCutWholeCharacters(*Subject::FromGbk(gbk), gbk);
    }
}

// A page in UTF-8 gives what its GBK decoding gives: pages of every code point, with runs
// of ASCII of every length between them, so that characters the code page lacks ("?"),
// drops (U+FEFF) or holds in one byte (the euro sign) fall on every place in the index's
// blocks; and pages whose characters all come back from GBK as themselves.
TEST(Subject, AUtf8PageGivesWhatItsGbkDecodingGives) {
    struct Case {
        const char* name;
        char32_t first, last;
    };
    const std::vector<Case> cases = {
        {"every code point", 1, 0x10FFFF},
        {"CJK ideographs", 0x4E00, 0x9FA5},
        {"ASCII and full-width forms", 0xFF01, 0xFF5E},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string page;
        for (char32_t code = c.first; code <= c.last; code += code < 0x10000 ? 1 : 0x3FF1) {
            if (code >= 0xD800 && code <= 0xDFFF) continue;
            page += Utf8Of(code);
            if (code % 97 == 0) page += std::string(code % 41, 'a');
        }
        const auto subject = Subject::FromUtf8(page);
        ASSERT_NE(subject, nullptr);
        const Text decoded = web::DecodeCharset(page, "utf-8");
        ASSERT_TRUE(subject->utf8() == Subject::FromGbk(decoded)->utf8());
        ExpectSlicesCutWholeCharacters(*subject, decoded);
    }
}

TEST(Subject, AUtf8PageThatIsNotPlainWellFormedUtf8IsLeftToTheConverter) {
    for (const std::string broken :
         {"\xC3(", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE4\xB8", "\xC0\x80", "\xFF"}) {
        SCOPED_TRACE(broken);
        EXPECT_EQ(Subject::FromUtf8("abc" + broken + "def"), nullptr);
    }
    EXPECT_EQ(Subject::FromUtf8("\xEF\xBB\xBF<html>"), nullptr);
    const auto dropped = Subject::FromUtf8("<html>\xEF\xBB\xBF");
    EXPECT_EQ(dropped->Slice(0, dropped->utf8().size()), "<html>");
}

}  // namespace
