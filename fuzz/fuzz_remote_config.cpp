// The remote configuration document as the start-up cuts it, and the run mode it decides.
#include "base/remote_config.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Text document(reinterpret_cast<const char*>(data), size);
    const base::RemoteConfig config = base::CutRemoteConfig(document);
    base::DecideRunMode(config);
    config.AdvertPictureAddress();
    config.RankingsBannerAddress();
    config.SlidesBannerAddress();
    config.PlayerAdvertAddress();
    for (const char* key : {"BBH", "MS", "JX1", "#"}) {
        FUZZ_CHECK(base::CutConfigValue(document, key, true).size() <= document.size());
        base::CutConfigValue(document, key, false);
    }
    return 0;
}
