// An episode text as the player splits it into rows for every platform, and the address
// each row plays.
#include "fuzz/fuzz_input.h"
#include "player/platform_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text text(reinterpret_cast<const char*>(data), size);
    const player::PlayContext context{"http://127.0.0.1:1/jx?url=", "http://127.0.0.1:1",
                                      size % 2 == 0};
    for (const player::PlatformRule& rule : player::PlatformRules()) {
        player::PrepareEpisodeText(rule, text);
        for (const player::EpisodeRow& row : player::EpisodeRows(rule.platform, text)) {
            FUZZ_CHECK(row.label.size() + row.address.size() <= text.size());
            player::PlayTargetFor(rule.platform, row.address, context);
        }
    }
    player::EpisodeRows("no such platform", text);
    return 0;
}
