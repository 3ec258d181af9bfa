// The remote configuration document as the start-up cuts it, and the run mode it decides.
#include "app/remote_config.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text document(reinterpret_cast<const char*>(data), size);
    const app::RemoteConfig config = app::CutRemoteConfig(document);
    app::DecideRunMode(config);
    config.AdvertPictureAddress();
    config.RankingsBannerAddress();
    config.SlidesBannerAddress();
    config.PlayerAdvertAddress();
    for (const char* key : {"BBH", "MS", "JX1", "#"}) {
        FUZZ_CHECK(app::CutConfigValue(document, key, true).size() <= document.size());
        app::CutConfigValue(document, key, false);
    }
    return 0;
}
