#include "extract/subject.h"

#include <cstring>

#include "extract/char_walk.h"
#include "extract/gbk_tables.h"

namespace extract {

namespace {

// Builds a subject's index as its characters are written, in order.
class IndexBuilder final {
public:
    IndexBuilder(std::vector<Subject::Checkpoint>& checkpoints, std::size_t utf8Room)
        : checkpoints_(checkpoints) {
        checkpoints_.reserve(utf8Room / Subject::kBlock + 2);
    }

    // A run of ASCII, the same bytes on both sides: block starts inside it map straight
    // across. A block that started inside the character before begins with the run.
    void Ascii(std::size_t utf8Start, std::size_t length, std::size_t gbkStart) {
        while (nextBlock_ < utf8Start + length) {
            const std::size_t into = nextBlock_ > utf8Start ? nextBlock_ - utf8Start : 0;
            Mark(utf8Start + into, gbkStart + into);
        }
    }

    // No character is longer than four bytes, so at most one block starts inside it: the
    // next block's first character start is this one or a later one.
    void Char(std::size_t utf8Start, std::size_t gbkStart) {
        if (utf8Start >= nextBlock_) Mark(utf8Start, gbkStart);
    }

    void Finish(std::size_t utf8Size, std::size_t gbkSize) {
        while (nextBlock_ <= utf8Size) Mark(utf8Size, gbkSize);
    }

private:
    void Mark(std::size_t utf8, std::size_t gbk) {
        checkpoints_.push_back({static_cast<std::uint32_t>(utf8), static_cast<std::uint32_t>(gbk)});
        nextBlock_ += Subject::kBlock;
    }

    std::vector<Subject::Checkpoint>& checkpoints_;
    std::size_t nextBlock_ = 0;  // start of the block whose checkpoint comes next
};

}  // namespace

SubjectPtr Subject::FromGbk(std::string_view gbk) {
    const RoundTrips& roundTrips = RoundTripBits();
    std::shared_ptr<Subject> subject(new Subject);
    // One byte may become three (0x80 is the euro sign; a stray byte becomes U+FFFD), and
    // a whole Utf8Char is stored for every character. The room is not touched until written.
    subject->utf8_ = std::make_unique_for_overwrite<char[]>(gbk.size() * 3 + sizeof(Utf8Char));
    char* const out = subject->utf8_.get();
    std::size_t used = 0;
    bool itself = !roundTrips.gbkCodes.empty();
    const Utf8Char* table = GbkToUtf8Table();
    WalkGbk(
        gbk,
        [&](std::size_t pos, std::size_t length) {
            std::memcpy(out + used, gbk.data() + pos, length);
            used += length;
        },
        [&](std::size_t, unsigned code) {
            if (code >= kFourByte) {
                const Utf8Char c = Utf8OfCode(code);
                std::memcpy(out + used, &c, sizeof(Utf8Char));
                used += c.length;
                itself = itself && CodeRoundTrips(code);
                return;
            }
            std::memcpy(out + used, &table[code], sizeof(Utf8Char));
            used += table[code].length;
            itself = itself && Has(roundTrips.gbkCodes, code);
        });
    subject->utf8Size_ = used;
    subject->sameInGbk_ = itself;
    if (!itself) {
        subject->gbk_ = Text(gbk);
        subject->MakeIndex();
    }
    return subject;
}

void Subject::MakeIndex() {
    IndexBuilder index(checkpoints_, utf8Size_);
    const Utf8Char* table = GbkToUtf8Table();
    std::size_t used = 0;
    WalkGbk(
        gbk_,
        [&](std::size_t pos, std::size_t length) {
            index.Ascii(used, length, pos);
            used += length;
        },
        [&](std::size_t pos, unsigned code) {
            index.Char(used, pos);
            used += code < kFourByte ? table[code].length : Utf8OfCode(code).length;
        });
    index.Finish(utf8Size_, gbk_.size());
}

SubjectPtr Subject::FromUtf8(std::string_view utf8) {
    const RoundTrips& roundTrips = RoundTripBits();
    if (roundTrips.codePoints.empty() || utf8.starts_with("\xEF\xBB\xBF")) return nullptr;
    bool itself = true;
    const bool wellFormed = WalkUtf8(
        utf8, [](std::size_t, std::size_t) {},
        [&](std::size_t, unsigned codePoint) {
            // Beyond the BMP every character has a four-byte code by arithmetic.
            itself = itself && (codePoint > 0xFFFF || Has(roundTrips.codePoints, codePoint));
        });
    if (!wellFormed) return nullptr;
    if (!itself) return FromGbk(*Utf8ToGbkByTable(utf8));
    std::shared_ptr<Subject> subject(new Subject);
    subject->utf8_ = std::make_unique_for_overwrite<char[]>(utf8.size());
    std::memcpy(subject->utf8_.get(), utf8.data(), utf8.size());
    subject->utf8Size_ = utf8.size();
    subject->sameInGbk_ = true;
    return subject;
}

Text Subject::Slice(std::size_t utf8Begin, std::size_t utf8End) const {
    if (sameInGbk_) return *Utf8ToGbkByTable(utf8().substr(utf8Begin, utf8End - utf8Begin));
    const std::size_t begin = GbkOffset(utf8Begin);
    // A slice is mostly short: its end is found from its start.
    const std::size_t end = utf8End - utf8Begin <= kBlock ? GbkOffsetFrom(utf8Begin, begin, utf8End)
                                                          : GbkOffset(utf8End);
    return gbk_.substr(begin, end - begin);
}

std::size_t Subject::GbkOffset(std::size_t utf8Offset) const {
    if (utf8Offset >= utf8Size_) return gbk_.size();
    std::size_t block = utf8Offset / kBlock;
    if (checkpoints_[block].utf8 > utf8Offset) --block;
    return GbkOffsetFrom(checkpoints_[block].utf8, checkpoints_[block].gbk, utf8Offset);
}

std::size_t Subject::GbkOffsetFrom(std::size_t utf8, std::size_t gbk,
                                   std::size_t utf8Offset) const {
    if (utf8Offset >= utf8Size_) return gbk_.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8_.get());
    while (utf8 < utf8Offset) {
        if (bytes[utf8] < 0x80) {  // ASCII is the same bytes on both sides
            const std::size_t step = AsciiRunEnd(bytes, utf8, utf8Offset) - utf8;
            utf8 += step;
            gbk += step;
            continue;
        }
        utf8 += bytes[utf8] < 0xE0 ? 2 : bytes[utf8] < 0xF0 ? 3 : 4;
        gbk += CharLength(gbk_, gbk);
    }
    return gbk;
}

}  // namespace extract
