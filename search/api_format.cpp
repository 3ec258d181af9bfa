#include "search/api_format.h"

namespace search::api {

AnswerFormat FormatOf(std::string_view answer) {
    // UTF-16 XML starts "<" with a zero byte beside it, behind its mark or not.
    for (const std::string_view mark : {"\xEF\xBB\xBF", "\xFE\xFF", "\xFF\xFE"})
        if (answer.starts_with(mark)) answer.remove_prefix(mark.size());
    for (const char c : answer) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') continue;
        return c == '<' ? AnswerFormat::Xml : AnswerFormat::Json;
    }
    return AnswerFormat::Json;
}

}  // namespace search::api
