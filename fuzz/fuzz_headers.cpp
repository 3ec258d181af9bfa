// What a server's header block does to the cookies and headers the program keeps and
// sends: header block \0 caller's cookies \0 caller's header lines \0 address.
#include <optional>

#include "fuzz/fuzz_input.h"
#include "web/cookies.h"
#include "web/fetch_page.h"
#include "web/header_block.h"
#include "web/http_transfer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, 4);
    const Text& block = parts[0];
    web::NormaliseSetCookie(block);
    web::CookiesFromHeaders(block);
    for (const std::optional<bool> merge : {std::optional<bool>{}, std::optional<bool>{false}}) {
        std::optional<Text> cookies;
        if (!parts[1].empty()) cookies = parts[1];
        Text received;
        web::TakeResponseCookies(block, cookies, received, merge);
    }
    Text old = parts[1];
    web::MergeCookies(old, parts[2]);
    for (const bool agent : {false, true}) web::FormHeaderBlock(parts[2], parts[3], agent);
    // An address goes out with nothing a request line cannot carry.
    for (const char c : web::EscapeUnsafeBytes(parts[3]))
        FUZZ_CHECK(static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7F);
    return 0;
}
