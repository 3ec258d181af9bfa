/*
 * Works out paths from the program's own link, write access and the environment, asked afresh on
 * each call. The overloads without a parameter feed ProgramFolder() to the others. Nothing here
 * creates a folder.
 */
#include "base/settings_place.h"

#include <unistd.h>

#include <cstdlib>

namespace base {

std::filesystem::path ProgramFolder() {
    std::error_code error;
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : program.parent_path();
}

std::filesystem::path UserConfigFolder() {
    // A variable set to "" counts as unset.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "lizhou";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".config" / "lizhou";
    return std::filesystem::temp_directory_path() / "lizhou";
}

std::filesystem::path SettingsFolder(const std::filesystem::path& programFolder) {
    auto folder = programFolder.empty() ? std::filesystem::path(".") : programFolder;
    const bool installed = folder.filename() == "bin";
    // An empty programFolder is tested as "." but returned empty, so SettingsFile gives the
    // relative "lizhou.ini". A folder that doesn't exist fails access() too.
    if (!installed && ::access(folder.c_str(), W_OK) == 0) return programFolder;
    return UserConfigFolder();
}

std::filesystem::path SettingsFolder() { return SettingsFolder(ProgramFolder()); }

std::filesystem::path SettingsFile(const std::filesystem::path& programFolder) {
    return SettingsFolder(programFolder) / "lizhou.ini";
}

std::filesystem::path SettingsFile() { return SettingsFile(ProgramFolder()); }

}  // namespace base
