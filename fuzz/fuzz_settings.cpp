// lizhou.ini as the program reads it: the INI reader on the bytes, and the settings from
// what it read.
#include "app/ini_file.h"
#include "app/settings.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const app::IniFile ini = app::IniFile::Parse(content);
    for (const char* section : {"config", "sites", "markers", "player", ""})
        for (const char* key : {"Address", "1", "16", "Tencent", "CloudPlay", ""}) ini.Value(section, key);
    const app::Settings settings = app::Settings::FromIni(ini, "/nonexistent");
    for (int site = 0; site <= app::kSiteCount + 1; ++site) settings.SiteRoot(site);
    return 0;
}
