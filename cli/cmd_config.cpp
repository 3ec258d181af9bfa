// lizhou-cli config: fetches and cuts the remote configuration as the start-up does.
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "base/remote_config.h"
#include "base/settings.h"
#include "cli/commands.h"
#include "web/encoding.h"

namespace cli {
namespace {

// Line breaks inside a value are written as the two characters \r and \n each.
std::string OneLine(const Text& value) {
    // TextToUtf8 makes one string that the loop walks byte by byte. Bytes of a multi-byte UTF-8
    // character are never equal to \r or \n, so they pass through unchanged.
    std::string line;
    for (const char c : web::TextToUtf8(value)) {
        if (c == '\r')
            line += "\\r";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

// Normal leaves the switch by break, so it and a value outside the listed modes both end at "run".
const char* ModeName(base::RunMode mode) {
    switch (mode) {
        case base::RunMode::End:
            return "end";
        case base::RunMode::ForcedUpdate:
            return "update";
        case base::RunMode::ServiceNotice:
            return "notice";
        case base::RunMode::Normal:
            break;
    }
    return "run";
}

}  // namespace

int Config(const Context& context, const Args& args) {
    if (!args.empty()) {
        std::cerr << "usage: lizhou-cli [--settings FILE] config\n";
        return 2;
    }
    // One fetched configuration serves both the value lines and the mode, so the two agree within
    // a run.
    const auto config = base::FetchRemoteConfig(base::Settings::Load(context.settingsFile));
    // The pairs point into config, which must outlive this list. The printed names count from 1
    // and the array from 0, so JX1 is jx[0] and JX5 is jx[4].
    const std::vector<std::pair<const char*, const Text*>> values = {
        {"BBH", &config.bbh},   {"XZDZ", &config.xzdz},   {"TZ1", &config.tz1},
        {"TZ2", &config.tz2},   {"MS", &config.ms},       {"JX1", &config.jx[0]},
        {"JX2", &config.jx[1]}, {"JX3", &config.jx[2]},   {"JX4", &config.jx[3]},
        {"JX5", &config.jx[4]}, {"BFYGG", &config.bfygg},
    };
    for (const auto& [key, value] : values) std::cout << key << '\t' << OneLine(*value) << '\n';
    std::cout << "mode\t" << ModeName(base::DecideRunMode(config)) << '\n';
    return 0;
}

}  // namespace cli
