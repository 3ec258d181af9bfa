// lizhou.ini as the program reads it: the INI reader on the bytes, and the settings from
// what it read.
#include "base/ini_file.h"
#include "base/settings.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const base::IniFile ini = base::IniFile::Parse(content);
    for (const char* section : {"config", "sites", "markers", "player", ""})
        for (const char* key : {"Address", "1", "16", "Tencent", "CloudPlay", ""})
            ini.Value(section, key);
    const base::Settings settings = base::Settings::FromIni(ini, "/nonexistent");
    for (int site = 0; site <= base::kSiteCount + 1; ++site) settings.SiteRoot(site);
    return 0;
}
