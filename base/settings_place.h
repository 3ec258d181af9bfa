#pragma once
// Where the settings live: the one rule for lizhou.ini and every file kept beside it
// (Music configuration.ini, the program's database). Beside the program when that folder
// takes files; else the user's configuration folder. Reading and writing both ask here.
#include <filesystem>

namespace base {

// The folder of the running program (/proc/self/exe), else the working folder.
std::filesystem::path ProgramFolder();

// programFolder when it takes files: it is writable and it is no "bin" folder (a program
// installed in /usr/bin or ~/.local/bin keeps no files beside it, even for root). Else
// $XDG_CONFIG_HOME/lizhou, or ~/.config/lizhou without it.
std::filesystem::path SettingsFolder(const std::filesystem::path& programFolder);
std::filesystem::path SettingsFolder();  // of ProgramFolder()

// lizhou.ini in SettingsFolder().
std::filesystem::path SettingsFile(const std::filesystem::path& programFolder);
std::filesystem::path SettingsFile();

// $XDG_CONFIG_HOME/lizhou, or ~/.config/lizhou (a temporary folder without a home).
std::filesystem::path UserConfigFolder();

}  // namespace base
