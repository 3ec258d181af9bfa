#pragma once
// Conversions between the program's texts (GB18030 keeping GBK whole: extract/text.h) and
// what the web speaks. All pure. Every character survives a round trip through UTF-8 but
// U+FEFF (dropped) and U+FFFD ("?"); invalid input never fails, it is replaced by "?".
#include <string_view>

#include "extract/text.h"

namespace web {

// UTF-8 (an answer, a settings file, a QString's bytes) into a text and back.
Text Utf8ToText(std::string_view utf8);
std::string TextToUtf8(std::string_view text);

// What a site that takes GBK is sent: the text's GBK characters as they are, every other
// one as code page 936 writes it ("?", or nothing for a character it drops, such as U+200D).
std::string TextToGbk(std::string_view text);

// Every byte as "%XX" (upper-case hex) unless keepUnreserved and it is - . 0-9 A-Z a-z.
// utf8: encode the UTF-8 bytes of the text instead of its GBK bytes (TextToGbk).
Text UrlEncode(const Text& text, bool keepUnreserved = false, bool utf8 = false);

// Decodes string-literal escapes, then %uXXXX and %XX (unescape). A direct decoder.
Text UnescapeUnicode(const Text& text);

// Decodes bytes in a charset as web pages label it (utf-8, gb2312, iso-8859-1, big5 ...)
// into a text. Unknown labels give the bytes unchanged.
Text DecodeCharset(std::string_view bytes, std::string_view charsetLabel);

// True for the labels DecodeCharset reads as UTF-8.
bool IsUtf8Label(std::string_view charsetLabel);

}  // namespace web
