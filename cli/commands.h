#pragma once
// lizhou-cli: the commands. Arguments arrive in UTF-8; each command converts at its edge.
#include <filesystem>
#include <string>
#include <vector>

namespace cli {

using Args = std::vector<std::string>;

struct Context {
    std::filesystem::path settingsFile;  // base::SettingsFile() unless --settings
};

// Each command returns the exit code; 2 is a usage error (the command prints its usage).
// One file a command (cmd_<name>.cpp), registered in main.cpp.

// match PATTERN < subject: the matcher's count and groups, as the page parsers see them.
int Match(const Context& context, const Args& args);

// fetch [options] URL: one FetchPage call; the page to stdout, status and cookies to stderr.
int Fetch(const Context& context, const Args& args);

// config: the remote configuration as the start-up cuts it, and the run mode.
int Config(const Context& context, const Args& args);
// search [--json] WORD: the resource-site search, row by row.
int Search(const Context& context, const Args& args);
// list [--json]: the category listing, row by row.
int List(const Context& context, const Args& args);
// check [--word WORD] [--json]: asks every source once as the search does; a verdict each.
int Check(const Context& context, const Args& args);
// details SITE URL: a detail page's cover, cover copy and episodes per play source.
int Details(const Context& context, const Args& args);
// episodes PLATFORM < text: the player's episode rows for a platform.
int Episodes(const Context& context, const Args& args);

// settings: "; PATH" of the settings file in use, then every effective key as INI lines.
int Settings(const Context& context, const Args& args);
// sources [import FILE|URL | refresh | export | off NAME | on NAME]: the source list in search
// order.
int Sources(const Context& context, const Args& args);
// history [--json]: the watch history in lizhou.db (read-only), newest first.
int History(const Context& context, const Args& args);
// favourites [--json]: the favourites in lizhou.db (read-only), newest first.
int Favourites(const Context& context, const Args& args);

// stream [--quality N] [--keep-adverts] [--timeout S] URL: the native player's preparation
// of an episode: the playlist mpv gets to stdout, what was chosen and removed to stderr.
int Stream(const Context& context, const Args& args);

// rankings BUTTON: the film list's and then the TV list's seventeen rows.
int Rankings(const Context& context, const Args& args);
// slides PLATFORM CHANNEL: the carousel entries of one platform page.
int Slides(const Context& context, const Args& args);

}  // namespace cli
