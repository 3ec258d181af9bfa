// lizhou-cli: the core's routines from the command line, for scripting and diagnosis.
#include <iostream>
#include <map>
#include <string>

#include "base/settings_place.h"
#include "cli/commands.h"

namespace {

using Command = int (*)(const cli::Context&, const cli::Args&);

// Names are matched exactly, case included. The map keeps them sorted, so Usage lists them
// alphabetically whatever their order here.
const std::map<std::string, Command> kCommands = {
    {"match", cli::Match},       {"fetch", cli::Fetch},           {"details", cli::Details},
    {"episodes", cli::Episodes}, {"config", cli::Config},         {"search", cli::Search},
    {"list", cli::List},         {"check", cli::Check},           {"rankings", cli::Rankings},
    {"slides", cli::Slides},     {"settings", cli::Settings},     {"sources", cli::Sources},
    {"history", cli::History},   {"favourites", cli::Favourites}, {"stream", cli::Stream},
};

// Writes to stderr, so a script that captures stdout gets nothing; 2 becomes the exit status.
int Usage() {
    std::cerr << "usage: lizhou-cli [--settings FILE] COMMAND [ARGS]\ncommands:";
    for (const auto& [name, command] : kCommands) std::cerr << ' ' << name;
    std::cerr << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    cli::Args args(argv + 1, argv + argc);
    cli::Context context;
    context.settingsFile = base::SettingsFile();
    // Recognised only in first place with a value after it. `--settings a.ini list x` leaves `list
    // x`; a lone `--settings` stays in args, matches no command and ends in Usage.
    if (args.size() >= 2 && args[0] == "--settings") {
        context.settingsFile = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) return Usage();
    const auto command = kCommands.find(args[0]);
    if (command == kCommands.end()) return Usage();
    // The command sees only its own arguments, from args[0] on.
    args.erase(args.begin());
    return command->second(context, args);
}
