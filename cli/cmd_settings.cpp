// lizhou-cli settings: the settings file in use and every effective key, built-ins included.
#include <iostream>

#include "base/settings.h"
#include "cli/commands.h"

namespace cli {

int Settings(const Context& context, const Args& args) {
    if (!args.empty()) {
        std::cerr << "usage: lizhou-cli [--settings FILE] settings\n";
        return 2;
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    std::cout << "; " << context.settingsFile.string() << '\n'
              << "; Music configuration.ini: " << settings.music.file.string() << '\n'
              << settings.EffectiveIni();
    return 0;
}

}  // namespace cli
