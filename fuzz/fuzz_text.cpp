// The cutting helpers every parser uses, on texts with double-byte and four-byte characters:
// text \0 left or needle \0 right.
#include "extract/text.h"
#include "extract/text_between.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, 3);
    const Text& text = parts[0];
    const int start = size == 0 ? 0 : static_cast<int>(data[0]) - 8;
    for (const bool ignoreCase : {false, true}) {
        const std::size_t at = extract::Find(text, parts[1], 0, ignoreCase);
        FUZZ_CHECK(at == std::string_view::npos || at + parts[1].size() <= text.size());
        // A match begins where a character (one, two or four bytes) begins.
        std::size_t boundary = 0;
        while (at != std::string_view::npos && boundary < at)
            boundary += extract::CharLength(text, boundary);
        FUZZ_CHECK(at == std::string_view::npos || boundary == at);
        FUZZ_CHECK(extract::TextBetween(text, parts[1], parts[2], start, ignoreCase).size() <=
                   text.size());
    }
    extract::Trim(text);
    extract::Split(text, parts[1]);
    extract::ReplaceMany(text, {{parts[1], parts[2]}, {parts[2], parts[1]}},
                         {std::optional<int>(start % 5), start, size % 2 == 0});
    return 0;
}
