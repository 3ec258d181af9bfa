#pragma once
// A small INI reader: "[section]" lines, "key=value" lines, ";" and "#" comment lines.
// Section and key names ignore ASCII case as Windows INI files do; names and values are
// trimmed. The bytes are kept as they stand in the file (the caller converts).
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace base {

class IniFile final {
public:
    // A missing or unreadable file gives an empty IniFile.
    static IniFile Load(const std::filesystem::path& file);
    static IniFile Parse(std::string_view content);

    // The value of the key; nullopt when the section or key is absent. The first
    // occurrence of a key in a section counts.
    std::optional<std::string> Value(std::string_view section, std::string_view key) const;

    // Every key=value line of a section in file order, keys as written (repeats included):
    // for sections whose order means something, such as a list of sources.
    struct Entry {
        std::string key;
        std::string value;
    };
    std::vector<Entry> Entries(std::string_view section) const;

private:
    std::map<std::pair<std::string, std::string>, std::string>
        values_;                                        // (section, key) lower case
    std::vector<std::pair<std::string, Entry>> lines_;  // (section lower case, entry)
};

}  // namespace base
