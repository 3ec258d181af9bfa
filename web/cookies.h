#pragma once
// Cookie texts ("name=value; name=value") as the fetch routines read them from a response
// header block and merge them into the caller's cookies. MergeCookies and
// CookiesFromHeaders themselves are declared in web/fetch_page.h.
#include <optional>

#include "extract/text.h"

namespace web {

// Every spelling of "Set-Cookie" (ASCII case ignored) written as "Set-Cookie".
Text NormaliseSetCookie(const Text& headerBlock);

// receivedCookies becomes the cookies the block sets; when the caller gave cookies and
// merging is on (the default), both become the merge of the two.
void TakeResponseCookies(const Text& headerBlock, std::optional<Text>& cookies,
                         Text& receivedCookies, std::optional<bool> mergeCookies);

}  // namespace web
