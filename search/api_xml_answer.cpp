#include "search/api_xml_answer.h"

#include <algorithm>
#include <string>

#include "search/api_answer.h"
#include "web/encoding.h"

namespace search::api {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// UTF-16 and UTF-32 show a byte-order mark or a zero byte beside the first "<"; the XML
// reader recognises those forms itself.
bool WideForm(std::string_view answer) {
    return answer.starts_with("\xFE\xFF") || answer.starts_with("\xFF\xFE") ||
           answer.starts_with(std::string_view("\0<", 2)) ||
           answer.starts_with(std::string_view("<\0", 2));
}

// The encoding the XML declaration names, read from the declaration alone; "" without one.
std::string DeclaredEncoding(std::string_view answer) {
    constexpr std::size_t kLongestDeclaration = 1024;
    if (!answer.starts_with("<?xml")) return {};
    const std::size_t end = answer.find("?>");
    if (end == std::string_view::npos || end > kLongestDeclaration) return {};
    pugi::xml_document declaration;
    // The declaration alone is no document (it has no element): the reader says so, and
    // still gives the declaration.
    declaration.load_buffer(answer.data(), end + 2, pugi::parse_declaration, pugi::encoding_utf8);
    const pugi::xml_node node = declaration.first_child();
    return node.type() == pugi::node_declaration ? node.attribute("encoding").value() : "";
}

// An 8-bit form other than UTF-8 (GBK, GB2312, GB18030, Big5 ...): the answer is made
// UTF-8 through the core text, as pages in such charsets are. Unicode labels on 8-bit
// bytes, and no label, leave the bytes as UTF-8.
bool NeedsDecoding(const std::string& label) {
    const std::string lower = extract::AsciiLower(label);
    return !lower.empty() && !lower.starts_with("utf") && !lower.starts_with("ucs");
}

}  // namespace

std::unique_ptr<XmlAnswer> ReadXmlAnswer(std::string_view answer) {
    auto read = std::make_unique<XmlAnswer>();
    const pugi::xml_encoding encoding =
        WideForm(answer) ? pugi::encoding_auto : pugi::encoding_utf8;
    std::string converted;
    if (encoding == pugi::encoding_utf8) {
        const bool marked = answer.starts_with(kUtf8Mark);  // the mark wins over any declaration
        if (marked) answer.remove_prefix(kUtf8Mark.size());
        // Scripts that print a line break before the declaration are common; the declaration
        // still names the encoding.
        answer.remove_prefix(std::min(answer.size(), answer.find_first_not_of(" \t\r\n")));
        if (const std::string label = marked ? "" : DeclaredEncoding(answer);
            NeedsDecoding(label)) {
            converted = web::TextToUtf8(web::DecodeCharset(answer, label));
            answer = converted;
        }
    }
    if (!read->document.load_buffer(answer.data(), answer.size(), pugi::parse_default, encoding))
        return nullptr;
    read->list = read->document.child("rss").child("list");
    if (!read->list) return nullptr;
    return read;
}

std::string XmlUtf8(pugi::xml_node element) {
    std::string utf8;
    for (const pugi::xml_node part : element.children())
        if (part.type() == pugi::node_pcdata || part.type() == pugi::node_cdata)
            utf8 += part.value();
    return utf8;
}

Text XmlText(pugi::xml_node element) { return web::Utf8ToText(TrimBlanks(XmlUtf8(element))); }

Text XmlAttribute(pugi::xml_node element, const char* name) {
    return web::Utf8ToText(TrimBlanks(element.attribute(name).value()));
}

std::optional<Text> XmlField(pugi::xml_node node, const char* name) {
    Text text = XmlText(node.child(name));
    if (text.empty()) return std::nullopt;
    return text;
}

}  // namespace search::api
