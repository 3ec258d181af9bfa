// gbk-table OUTPUT: writes the header that lets "..."_gbk literals convert at compile time.
// The table is the program's own text form of every BMP code point (extract/gbk_tables.cpp,
// built into this tool from ICU's converters, the one web::Utf8ToText uses at run time):
// code page 936's one or two bytes where it has the character, GB18030's four-byte code
// otherwise. U+FEFF is dropped; U+FFFD is left out and becomes "?".
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "extract/gbk_tables.h"

namespace {

struct Mapping {
    unsigned codePoint;
    std::string bytes;  // 1 or 2 bytes, none for a dropped character
};

// Code points with consecutive four-byte codes.
struct FourByteRun {
    unsigned first, last, place;
};

// Mapped code points closer than this share a segment; the gap costs two bytes a point.
constexpr unsigned kMaxGap = 8;

struct Forms {
    std::vector<Mapping> shortForms;
    std::vector<FourByteRun> fourByteRuns;
};

Forms ReadTable() {
    Forms forms;
    const std::uint32_t* table = extract::CodePointToGbkTable();
    if (!table) return forms;
    for (unsigned cp = 0x80; cp <= 0xFFFF; ++cp) {
        const std::uint32_t value = table[cp];
        if (value == extract::kNoGbkBytes) {
            forms.shortForms.push_back({cp, ""});
        } else if (value >= extract::kFourByte) {
            const unsigned place = value - extract::kFourByte;
            auto& runs = forms.fourByteRuns;
            if (!runs.empty() && runs.back().last + 1 == cp &&
                runs.back().place + (cp - runs.back().first) == place)
                runs.back().last = cp;
            else
                runs.push_back({cp, cp, place});
        } else if (value != '?') {
            std::string bytes;
            if (value >= 0x100) bytes += static_cast<char>(value >> 8);
            bytes += static_cast<char>(value & 0xFF);
            forms.shortForms.push_back({cp, bytes});
        }
    }
    return forms;
}

// Octal escapes never run into the next character, unlike hex ones.
void AppendByte(std::string& literal, unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7F && byte != '"' && byte != '\\' && byte != '?') {
        literal += static_cast<char>(byte);
        return;
    }
    char escape[8];
    std::snprintf(escape, sizeof escape, "\\%03o", byte);
    literal += escape;
}

// The four-byte runs as the rows of kFourByteRuns.
std::string RunRows(const std::vector<FourByteRun>& fourByteRuns) {
    std::string runs;
    for (const FourByteRun& run : fourByteRuns)
        runs += "    {" + std::to_string(run.first) + ", " + std::to_string(run.last) + ", " +
                std::to_string(run.place) + "},\n";
    return runs;
}

// The rows of kSegments and the string literal of kBytes.
struct SegmentTable {
    std::string segments, bytes;
};

// Segments of code points, each with two bytes a point in one byte string:
// a single-byte mapping is stored as (byte, 0), a dropped one as (0, 1), an unmapped
// point as (0, 0).
SegmentTable SegmentsOf(const std::vector<Mapping>& mappings) {
    SegmentTable table;
    std::string& segments = table.segments;
    std::string& bytes = table.bytes;
    std::size_t offset = 0;
    for (std::size_t i = 0; i < mappings.size();) {
        std::size_t j = i;
        while (j + 1 < mappings.size() &&
               mappings[j + 1].codePoint - mappings[j].codePoint <= kMaxGap)
            ++j;
        const unsigned first = mappings[i].codePoint, last = mappings[j].codePoint;
        segments += "    {" + std::to_string(first) + ", " + std::to_string(last) + ", " +
                    std::to_string(offset) + "},\n";
        bytes += "    \"";
        for (unsigned cp = first, k = i; cp <= last; ++cp) {
            std::string pair(2, '\0');
            if (mappings[k].codePoint == cp) {
                if (mappings[k].bytes.empty()) pair[1] = 1;
                pair.replace(0, mappings[k].bytes.size(), mappings[k].bytes);
                ++k;
            }
            AppendByte(bytes, static_cast<unsigned char>(pair[0]));
            AppendByte(bytes, static_cast<unsigned char>(pair[1]));
            if ((cp - first) % 32 == 31 && cp != last) bytes += "\"\n    \"";
        }
        bytes += "\"\n";
        offset += 2 * (last - first + 1);
        i = j + 1;
    }
    return table;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: gbk-table OUTPUT\n");
        return 2;
    }
    const Forms forms = ReadTable();
    const std::vector<Mapping>& mappings = forms.shortForms;
    if (mappings.size() < 20000 || forms.fourByteRuns.empty()) {
        std::fprintf(
            stderr, "gbk-table: ICU's windows-936 or gb18030 converter is missing or incomplete\n");
        return 1;
    }
    const std::string runs = RunRows(forms.fourByteRuns);
    const SegmentTable table = SegmentsOf(mappings);
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Generated by tools/gbk_table.cpp from ICU's windows-936 and gb18030 converters. Do "
           "not edit.\n"
           "#pragma once\n\n"
           "namespace extract::gbk_table {\n\n"
           "struct Segment {\n    unsigned first, last, offset;\n};\n\n"
           "inline constexpr Segment kSegments[] = {\n"
        << table.segments
        << "};\n\n"
           "inline constexpr char kBytes[] =\n"
        << table.bytes
        << "    ;\n\n"
           "// BMP code points with four-byte codes: first, last, the place of first's code.\n"
           "inline constexpr Segment kFourByteRuns[] = {\n"
        << runs
        << "};\n\n"
           "}  // namespace extract::gbk_table\n";
    return out ? 0 : 1;
}
