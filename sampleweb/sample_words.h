#pragma once
// Two-character words the sample rankings and carousels build their titles from (UTF-8).
#include <string>

namespace sampleweb {

// Word n, cycling through a fixed list.
std::string SampleWord(int n);

// The text as a JavaScript string body: every character outside ASCII as \uXXXX (the
// way the platforms' script data writes titles).
std::string JsUnicodeEscaped(const std::string& utf8);

}  // namespace sampleweb
