// lizhou.ini as the program reads it: the INI reader on the bytes, and the settings from
// the same bytes as a file.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/ini_file.h"
#include "app/settings.h"
#include "fuzz/fuzz_input.h"

namespace {

std::filesystem::path IniPath() {
    static const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("lizhou-fuzz-" + std::to_string(getpid()) + ".ini");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const app::IniFile ini = app::IniFile::Parse(content);
    for (const char* section : {"config", "sites", "markers", "player", ""})
        for (const char* key : {"Address", "1", "16", "Tencent", "CloudPlay", ""}) ini.Value(section, key);
    std::ofstream(IniPath(), std::ios::binary).write(content.data(), static_cast<std::streamsize>(size));
    const app::Settings settings = app::Settings::Load(IniPath());
    for (int site = 0; site <= app::kSiteCount + 1; ++site) settings.SiteRoot(site);
    return 0;
}
