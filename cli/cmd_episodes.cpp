// lizhou-cli episodes PLATFORM < text: the rows the player lists for an episode text.
#include <iostream>
#include <iterator>

#include "cli/commands.h"
#include "player/platform_rules.h"
#include "web/encoding.h"

namespace cli {

int Episodes(const Context&, const Args& args) {
    if (args.size() != 1) {
        std::cerr << "usage: lizhou-cli episodes PLATFORM < episode-text\n";
        return 2;
    }
    const Text platform = web::Utf8ToText(args[0]);
    // Checked before stdin is touched, so an unknown platform ends with exit code 1 at once
    // instead of waiting for input.
    if (!player::PlatformRuleFor(platform)) {
        std::cerr << "unknown platform: " << args[0] << '\n';
        return 1;
    }
    std::cin >> std::noskipws;
    // The stream-buffer iterators take every byte up to the end of input, spaces and line breaks
    // included, so the text is converted whole and not line by line. Empty input gives an empty
    // string.
    const std::string input{std::istreambuf_iterator<char>(std::cin),
                            std::istreambuf_iterator<char>()};
    for (const auto& row : player::EpisodeRows(platform, web::Utf8ToText(input)))
        std::cout << web::TextToUtf8(row.label) << '\t' << web::TextToUtf8(row.address) << '\n';
    return 0;
}

}  // namespace cli
