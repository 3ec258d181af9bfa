// lizhou-cli history [--json] / favourites [--json]: what the program keeps in lizhou.db,
// newest first. The file is opened read-only and never changed or moved, even when it is
// broken (that is the program's business when it opens it); no file yet is an empty list.
#include <ctime>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "history/database.h"
#include "history/record_store.h"
#include "web/encoding.h"

namespace cli {
namespace {

std::string Utf8(const Text& text) { return web::TextToUtf8(text); }

// A field of the tab-separated lines: a tab, line break or backslash in it is written as
// \t, \n, \r or \\, so one entry stays one line of its fields.
std::string Field(const Text& text) {
    std::string field;
    for (const char c : Utf8(text)) {
        switch (c) {
            case '\t':
                field += "\\t";
                break;
            case '\n':
                field += "\\n";
                break;
            case '\r':
                field += "\\r";
                break;
            case '\\':
                field += "\\\\";
                break;
            default:
                field += c;
        }
    }
    return field;
}

// The result follows the machine's time zone: 0 prints as 1970-01-01 08:00:00 at UTC+8. A
// four-digit year makes 19 characters, which fit the buffer with the closing zero.
std::string LocalTime(std::int64_t seconds) {
    const std::time_t when = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// Parses [--json]; nullopt after printing the usage.
std::optional<bool> JsonOption(const Args& args, const char* command) {
    // Callers must test the optional before its value: nullopt is a wrong call, false is the plain
    // text form. Repeating --json changes nothing.
    bool json = false;
    for (const auto& arg : args) {
        if (arg != "--json") {
            std::cerr << "usage: lizhou-cli [--settings FILE] " << command << " [--json]\n";
            return std::nullopt;
        }
        json = true;
    }
    return json;
}

// The database beside the settings file, read-only: null when there is none yet (nothing
// to list), an error printed when it cannot be read.
history::ReadOnlyDatabase OpenDatabase(const Context& context) {
    auto opened = history::OpenForReading(history::DatabaseFile(context.settingsFile));
    if (!opened.db && !opened.missing) std::cerr << "error: " << opened.error << '\n';
    return opened;
}

}  // namespace

int History(const Context& context, const Args& args) {
    const auto json = JsonOption(args, "history");
    if (!json) return 2;
    const auto opened = OpenDatabase(context);
    if (!opened.db) return opened.missing ? 0 : 1;
    for (const history::WatchEntry& entry : history::ReadWatches(*opened.db)) {
        if (*json) {
            nlohmann::json object = {
                {"title", Utf8(entry.title)},          {"source", Utf8(entry.source)},
                {"detail", Utf8(entry.detailAddress)}, {"platform", Utf8(entry.platform)},
                {"episode", Utf8(entry.episodeLabel)}, {"address", Utf8(entry.episodeAddress)},
                {"watched", entry.watchedAt},          {"position", nullptr}};
            if (entry.position) object["position"] = *entry.position;
            std::cout << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << '\n';
        } else {
            std::cout << LocalTime(entry.watchedAt) << '\t' << Field(entry.title) << '\t'
                      << Field(entry.source) << '\t' << Field(entry.platform) << '\t'
                      << Field(entry.episodeLabel) << '\t' << Field(entry.episodeAddress) << '\t'
                      << (entry.position ? std::to_string(static_cast<long long>(*entry.position))
                                         : "-")
                      << '\t' << Field(entry.detailAddress) << '\n';
        }
    }
    return 0;
}

int Favourites(const Context& context, const Args& args) {
    const auto json = JsonOption(args, "favourites");
    if (!json) return 2;
    const auto opened = OpenDatabase(context);
    if (!opened.db) return opened.missing ? 0 : 1;
    for (const history::Favourite& favourite : history::ReadFavourites(*opened.db)) {
        if (*json) {
            const nlohmann::json object = {{"title", Utf8(favourite.title)},
                                           {"source", Utf8(favourite.source)},
                                           {"detail", Utf8(favourite.detailAddress)},
                                           {"cover", Utf8(favourite.coverAddress)},
                                           {"added", favourite.addedAt}};
            std::cout << object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                      << '\n';
        } else {
            std::cout << LocalTime(favourite.addedAt) << '\t' << Field(favourite.title) << '\t'
                      << Field(favourite.source) << '\t' << Field(favourite.detailAddress) << '\t'
                      << Field(favourite.coverAddress) << '\n';
        }
    }
    return 0;
}

}  // namespace cli
