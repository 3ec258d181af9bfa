// The texts of gbk_texts.inc as gcc's GBK execution character set encodes them: the
// reference the "..."_gbk literals are held to. Compiled with -fexec-charset=GBK.
#include <string>
#include <vector>

std::vector<std::string> GbkReferenceTexts() {
#define LIZHOU_GBK_TEXT(text) text,
    return {
#include "gbk_texts.inc"
    };
#undef LIZHOU_GBK_TEXT
}
