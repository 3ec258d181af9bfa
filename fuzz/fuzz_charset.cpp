// Page bytes in the charset a page names: label \0 bytes.
#include "fuzz/fuzz_input.h"
#include "web/encoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = fuzz::Parts(data, size, 2);
    web::DecodeCharset(parts[1], parts[0]);
    return 0;
}
