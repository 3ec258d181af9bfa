#pragma once
// The request header block FetchBytes and FetchWithRequestObject share: the caller's
// lines, then Accept, Referer, Accept-Language (and for the request object a User-Agent)
// and Content-Type where the caller has none. Names are looked for with exact case.
#include "extract/text.h"

namespace web {

// The agent both routines use when the caller's headers bring none.
inline constexpr const char* kOlderAgent = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// Lines separated by "\r\n", no line break at the end.
Text FormHeaderBlock(const Text& headers, const Text& url, bool addUserAgent);

}  // namespace web
