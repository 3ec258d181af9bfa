// The matcher's UTF-8 view of a GBK page: every GBK character becomes one code point, and
// every UTF-8 character start maps back to the GBK offset of the same character, also in
// pages far longer than the slices the conversion grows by.
#include "extract/utf8_subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include "extract/gbk_literal.h"

namespace {

using extract::Utf8Subject;

TEST(Utf8Subject, EveryGbkCharacterBecomesOneCodePoint) {
    struct Case {
        const char* name;
        std::string gbk;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"ASCII", "abc <a href=\"x\">", "abc <a href=\"x\">"},
        {"double-byte", "中文"_gbk, "\xE4\xB8\xAD\xE6\x96\x87"},
        {"mixed", "a中b"_gbk, "a\xE4\xB8\xAD" "b"},
        // 0x80 is the euro sign of code page 936, 0xFF the converter's private-use
        // character; a lead byte at the very end has no trail.
        {"single high bytes", "\x80\xFF", "\xE2\x82\xAC\xEF\xA3\xB5"},
        {"lead byte at the end", "a\xD6", "a\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Subject(c.gbk).utf8(), c.utf8);
        EXPECT_EQ(extract::GbkToUtf8(c.gbk), c.utf8);
    }
}

TEST(Utf8Subject, OffsetsMapBackAcrossALongPage) {
    std::string gbk;
    std::vector<std::size_t> gbkStarts;
    for (int k = 0; gbk.size() < 300 * 1024; ++k) {
        gbkStarts.push_back(gbk.size());
        gbk += (k % 3 == 0) ? "中"_gbk : (k % 3 == 1) ? "x" : "\x80";
    }
    const Utf8Subject subject(gbk);
    const std::string& utf8 = subject.utf8();
    std::size_t character = 0;
    for (std::size_t offset = 0; offset < utf8.size(); ++offset) {
        if ((static_cast<unsigned char>(utf8[offset]) & 0xC0) == 0x80) continue;
        ASSERT_LT(character, gbkStarts.size());
        ASSERT_EQ(subject.GbkOffset(gbk, offset), gbkStarts[character]) << offset;
        ++character;
    }
    EXPECT_EQ(character, gbkStarts.size());
    EXPECT_EQ(subject.GbkOffset(gbk, utf8.size()), gbk.size());
}

}  // namespace
