#pragma once
// UTF-8 to GBK by table, for whole pages: character for character what the ICU converter
// gives, several times faster (a page declared UTF-8 is converted before it is cut, and
// that conversion cost more than the cutting). Ill-formed input, and a leading byte-order
// mark, are left to ICU, whose substitution rules this does not repeat.
#include <optional>
#include <string>
#include <string_view>

namespace web {

// The GBK text, or nullopt when the input is not plain well-formed UTF-8.
std::optional<std::string> Utf8ToGbkByTable(std::string_view utf8);

}  // namespace web
