#pragma once
// JSON as people write it in shared lists: "//" and "/* */" comments, commas before "]" or
// "}", CRLF line ends and a byte-order mark are all read; anything else that is no JSON is
// refused whole, with the line and column where reading stopped.
#include <nlohmann/json.hpp>
#include <string_view>

namespace sources {

struct LenientJson {
    nlohmann::ordered_json value;  // in the file's order; discarded when the text could not be read
    std::size_t line = 0;          // where reading stopped, from 1 (0 when it was read)
    std::size_t column = 0;        // in characters, from 1

    bool Read() const { return line == 0; }
};

LenientJson ParseLenientJson(std::string_view text);

// The text from its first byte that is neither a blank nor in a comment ("" when there is
// none): '{' or '[' tells JSON.
std::string_view FirstSignificantTail(std::string_view text);

}  // namespace sources
