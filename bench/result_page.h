#pragma once
// A generated resource-site result page (GBK, about 500 bytes a row) and the patterns the
// benchmarks run over it.
#include <cstddef>

#include "extract/text.h"

namespace bench {

// The row pattern of the common vod-search pages: link, title, category, update time.
extern const Text kRowPattern;
// Lazy spans whose closing literal never comes.
extern const Text kFailingPattern;

// A page of at least minimumBytes, or of exactly `rows` rows. The meta tag names
// `charset`.
Text ResultPage(std::size_t minimumBytes, int rows = 0, const Text& charset = "gb2312");

}  // namespace bench
