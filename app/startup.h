#pragma once
// The start-up sequence, run once on the UI thread right after the main window appears:
// search section, remote configuration, the three pictures, connection test, run mode.
#include <stop_token>

#include "base/remote_config.h"
#include "base/settings.h"
#include "base/system_services.h"

namespace app {

// What the start-up sets on the main window.
class StartupView {
public:
    virtual ~StartupView() = default;
    virtual void ShowSearchSection() = 0;
    virtual void SetRankingsBanner(const Bytes& picture) = 0;  // 图片框15
    virtual void SetSlidesBanner(const Bytes& picture) = 0;    // 图片框16
    virtual void SetCoverPicture(const Bytes& picture) = 0;    // 图片框_简介图
};

// Kept for the whole run; written once here.
struct StartupValues final {
    base::RemoteConfig config;
    Bytes advertPicture;   // AdvertPicture: the cover box's default content
    bool running = false;  // false: the program was ended (run mode or no connection)
};

// closing: the window is being closed; the transfer in flight is aborted and nothing more
// is done (the program is ending).
StartupValues RunStartup(const base::Settings& settings, base::SystemServices& services,
                         StartupView& view, std::stop_token closing = {});

}  // namespace app
