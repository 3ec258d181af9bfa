/*
 * Converts play lines and episode lists between delimited text and labelled addresses.
 * ReadPlayLines pairs names with lists by position, while the episode list holds one item per
 * CRLF-ended line. Both readers split items with ReadLineItem, and LineItemText writes them back.
 */
#include "search/play_lines.h"

#include <algorithm>
#include <string>

#include "extract/gbk_literal.h"

namespace search {

std::vector<PlayLine> ReadPlayLines(std::string_view from, std::string_view url) {
    const std::vector<Text> names = extract::Split(from, "$$$");
    const std::vector<Text> lists = extract::Split(url, "$$$");
    std::vector<PlayLine> lines;
    for (std::size_t i = 0; i < lists.size(); ++i) {
        PlayLine line;
        if (i < names.size()) line.name = extract::Trim(names[i]);
        // Numbered by position in url, so a dropped empty list still uses up its number.
        if (line.name.empty()) line.name = "线路"_gbk + std::to_string(i + 1);
        for (const Text& item : extract::Split(lists[i], "#"))
            if (const Text trimmed = extract::Trim(item); !trimmed.empty())
                line.items.push_back(ReadLineItem(trimmed));
        if (!line.items.empty()) lines.push_back(std::move(line));
    }
    return lines;
}

// "1$u$x" gives label "1" and address "u"; without a dollar the whole text serves as both.
LineItem ReadLineItem(std::string_view item) {
    const std::size_t dollar = item.find('$');
    if (dollar == std::string_view::npos) return {Text(item), Text(item)};
    const std::string_view rest = item.substr(dollar + 1);
    return {Text(item.substr(0, dollar)), Text(rest.substr(0, rest.find('$')))};
}

Text LineItemText(const LineItem& item) {
    // An empty pair is written as "$", since ReadEpisodeList would skip a blank line.
    if (item.label == item.address && !item.address.empty()) return item.address;
    return item.label + "$" + item.address;
}

Text EpisodeListText(const std::vector<LineItem>& items) {
    Text text;
    for (const LineItem& item : items) text += LineItemText(item) + "\r\n";
    return text;
}

std::vector<LineItem> ReadEpisodeList(std::string_view text) {
    std::vector<LineItem> items;
    for (std::size_t start = 0; start < text.size();) {
        // The last line may lack its CRLF: npos is then cut to the text's size.
        const std::size_t end = std::min(text.find("\r\n", start), text.size());
        if (end > start) items.push_back(ReadLineItem(text.substr(start, end - start)));
        start = end + 2;
    }
    return items;
}

}  // namespace search
