// gbk-literals check|rewrite FILE...: finds the plain string literals holding non-ASCII
// characters in core sources. `check` names each one not yet written "..."_gbk (file:line)
// and fails; `rewrite` appends the suffix in place, turns `char name[] = "..."` into
// `auto& name = "..."_gbk` (an array cannot be initialised from a user-defined literal)
// and adds the header's include. Idempotent; comments, character literals and u8/u/U/L
// literals are left alone.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kSuffix = "_gbk";
constexpr std::string_view kInclude = "#include \"extract/gbk_literal.h\"";

bool IsIdentifierChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

struct Literal {
    std::size_t end;  // just past the closing quote
    std::size_t line;
    bool character;  // a character literal: reported, never rewritten
};

// Every plain (or raw) narrow string literal with a non-ASCII byte and no _gbk suffix.
std::vector<Literal> FindLiterals(const std::string& src) {
    std::vector<Literal> found;
    std::size_t line = 1;
    for (std::size_t i = 0; i < src.size();) {
        const char c = src[i];
        if (c == '\n') {
            ++line, ++i;
        } else if (src.compare(i, 2, "//") == 0) {
            while (i < src.size() && src[i] != '\n') ++i;
        } else if (src.compare(i, 2, "/*") == 0) {
            const std::size_t close = src.find("*/", i + 2);
            const std::size_t stop = close == std::string::npos ? src.size() : close + 2;
            for (; i < stop; ++i) line += src[i] == '\n';
        } else if (IsIdentifierChar(c)) {
            // An identifier or number; a prefix directly before a quote decides the literal kind.
            std::size_t j = i;
            while (j < src.size() &&
                   (IsIdentifierChar(src[j]) || (src[j] == '\'' && src[i] >= '0' && src[i] <= '9')))
                ++j;
            const std::string prefix = src.substr(i, j - i);
            if (j < src.size() && src[j] == '"' && prefix != "R" && prefix.back() == 'R') {
                i = j;  // encoded raw literal: skip it as a raw one below, never report it
            } else if (j < src.size() && (src[j] == '"' || src[j] == '\'') && prefix != "R") {
                i = j;  // u8"..", L"..", u'..': skip the literal with the generic scan
                const char quote = src[i++];
                while (i < src.size() && src[i] != quote) i += src[i] == '\\' ? 2 : 1;
                ++i;
                continue;
            } else {
                i = j;
            }
            if (i < src.size() && src[i] == '"' && prefix.back() == 'R') {
                const std::size_t open = src.find('(', i);
                const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
                const std::size_t end = src.find(close, open) + close.size();
                const std::size_t start = i;
                for (; i < end; ++i) line += src[i] == '\n';
                const bool plain = prefix == "R";
                bool wide = false;
                for (std::size_t k = start; k < end; ++k)
                    wide |= static_cast<unsigned char>(src[k]) >= 0x80;
                if (plain && wide && src.compare(end, kSuffix.size(), kSuffix) != 0)
                    found.push_back({end, line, false});
            }
        } else if (c == '"' || c == '\'') {
            ++i;
            bool wide = false;
            while (i < src.size() && src[i] != c && src[i] != '\n') {
                wide |= static_cast<unsigned char>(src[i]) >= 0x80;
                i += src[i] == '\\' ? 2 : 1;
            }
            ++i;
            if (wide && (c == '\'' || src.compare(i, kSuffix.size(), kSuffix) != 0))
                found.push_back({i, line, c == '\''});
        } else {
            ++i;
        }
    }
    return found;
}

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The include goes in name order among the project's includes (after the file's
// own header), else after the last include, else after #pragma once.
std::string WithInclude(const std::string& src) {
    const std::string include = std::string(kInclude) + "\n";
    std::size_t after = std::string::npos, pragma = std::string::npos;
    bool first = true, afterOwnHeader = false;
    for (std::size_t pos = 0; pos < src.size(); pos = src.find('\n', pos) + 1) {
        const std::size_t next = src.find('\n', pos) + 1;
        if (next == 0) break;
        const std::string_view line(src.data() + pos, next - pos);
        if (line.starts_with("#pragma once")) pragma = next;
        if (!line.starts_with("#include ")) continue;
        const bool ownHeader =
            first && src.compare(next, 1, "\n") == 0 && line.find('"') != line.npos;
        first = false;
        if (!ownHeader && line.starts_with("#include \"") && line > kInclude)
            return src.substr(0, pos) + include + src.substr(pos);
        after = next;
        afterOwnHeader = ownHeader;
    }
    if (afterOwnHeader) return src.substr(0, after + 1) + include + "\n" + src.substr(after + 1);
    const std::size_t at = after != std::string::npos    ? after
                           : pragma != std::string::npos ? pragma
                                                         : 0;
    return src.substr(0, at) + include + src.substr(at);
}

std::string Rewrite(std::string src) {
    const std::vector<Literal> literals = FindLiterals(src);
    if (literals.empty()) return src;
    for (auto it = literals.rbegin(); it != literals.rend(); ++it)
        if (!it->character) src.insert(it->end, kSuffix);
    // `char name[] = "..."_gbk` -> `auto& name = "..."_gbk` (also over concatenated pieces).
    static const std::regex array(
        R"(\bchar\s+(\w+)\s*\[\s*\]\s*=(\s*(?:"(?:[^"\\\n]|\\.)*"(?:_gbk)?\s*)*"(?:[^"\\\n]|\\.)*"_gbk))");
    src = std::regex_replace(src, array, "auto& $1 =$2");
    if (src.find(kInclude) == std::string::npos) src = WithInclude(src);
    return src;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "check" && mode != "rewrite") {
        std::cerr << "usage: gbk-literals check|rewrite FILE...\n";
        return 2;
    }
    int failures = 0;
    for (int a = 2; a < argc; ++a) {
        const std::string path = argv[a];
        const std::string src = Read(path);
        if (mode == "check") {
            for (const Literal& literal : FindLiterals(src)) {
                std::cout << path << ":" << literal.line << ": non-ASCII "
                          << (literal.character ? "character literal"
                                                : "string literal without _gbk")
                          << "\n";
                ++failures;
            }
        } else if (const std::string out = Rewrite(src); out != src) {
            std::ofstream(path, std::ios::binary) << out;
            std::cout << "rewrote " << path << "\n";
        }
    }
    return failures ? 1 : 0;
}
