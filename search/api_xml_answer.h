#pragma once
// Reading the XML answers of a collection API ("<rss><list ...><video>..."): the bytes go
// through an XML reader (pugixml) in the encoding the answer declares, so CDATA sections,
// character references and an answer declared GBK or GB2312 read as any XML reader reads
// them. The search layer's readers use it; nothing here throws.
#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "extract/text.h"

namespace search::api {

struct XmlAnswer {
    pugi::xml_document document;  // in UTF-8, whatever the answer was declared in
    pugi::xml_node list;          // <rss><list>: its <video> children are the items
};

// nullptr when the answer is no well-formed XML document, or holds no <rss><list>.
std::unique_ptr<XmlAnswer> ReadXmlAnswer(std::string_view answer);

// The text of an element: its character data and CDATA sections joined, in UTF-8.
std::string XmlUtf8(pugi::xml_node element);
// The same as core text, blanks trimmed at both ends.
Text XmlText(pugi::xml_node element);
// An attribute's value as core text, blanks trimmed; "" when there is none.
Text XmlAttribute(pugi::xml_node element, const char* name);
// The text of node's first child element called name; nullopt when there is none or its
// text is empty.
std::optional<Text> XmlField(pugi::xml_node node, const char* name);

}  // namespace search::api
