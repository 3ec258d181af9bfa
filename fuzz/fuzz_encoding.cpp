// The text encodings: UTF-8 and the texts (GB18030 keeping GBK whole) both ways, GBK for
// the sites that take it, the matcher's view of a page in either, URL encoding, \u and %u
// escapes, and the configuration's character references.
#include "base/remote_config.h"
#include "extract/subject.h"
#include "extract/text.h"
#include "fuzz/fuzz_input.h"
#include "web/encoding.h"

namespace {

bool IsUnreserved(char c) {
    return c == '-' || c == '.' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
           (c >= 'a' && c <= 'z');
}

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Only %XX with upper-case hex, and unreserved characters when they are kept.
void CheckUrlEncoded(const Text& encoded, bool keepUnreserved) {
    for (std::size_t i = 0; i < encoded.size(); ++i) {
        if (encoded[i] == '%') {
            FUZZ_CHECK(i + 2 < encoded.size() && IsUpperHex(encoded[i + 1]) &&
                       IsUpperHex(encoded[i + 2]));
            i += 2;
        } else {
            FUZZ_CHECK(keepUnreserved && IsUnreserved(encoded[i]));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text input(reinterpret_cast<const char*>(data), size);
    // A text made from UTF-8 comes back from UTF-8 as itself: every character has one form.
    const Text text = web::Utf8ToText(input);
    FUZZ_CHECK(web::Utf8ToText(web::TextToUtf8(text)) == text);
    web::TextToUtf8(input);
    // What a site that takes GBK is sent holds no four-byte code.
    const std::string gbk = web::TextToGbk(input);
    for (std::size_t at = 0; at < gbk.size(); at += extract::CharLength(gbk, at))
        FUZZ_CHECK(extract::CharLength(gbk, at) != 4);
    // A page in UTF-8 made into the matcher's subject in one pass is what decoding it and
    // making the decoded text into a subject give; a GBK page's slices are its own bytes.
    const Text decoded = web::DecodeCharset(input, "utf-8");
    if (const auto subject = extract::Subject::FromUtf8(input)) {
        FUZZ_CHECK(subject->Slice(0, subject->utf8().size()) == decoded);
        FUZZ_CHECK(subject->utf8() == extract::Subject::FromGbk(decoded)->utf8());
    }
    const auto gbkSubject = extract::Subject::FromGbk(input);
    FUZZ_CHECK(gbkSubject->Slice(0, gbkSubject->utf8().size()) == input);
    for (const bool keep : {false, true})
        for (const bool asUtf8 : {false, true})
            CheckUrlEncoded(web::UrlEncode(input, keep, asUtf8), keep);
    web::UnescapeUnicode(input);
    base::DecodeCharRefs(input);
    return 0;
}
