#include "app/startup.h"

#include "extract/gbk_literal.h"

namespace app {
namespace {
const auto& kNoConnectionMessage = "网络故障，请联系管理员。"_gbk;
const auto& kUpdateTitle = "更新提示："_gbk;
}  // namespace

StartupValues RunStartup(const Settings& settings, Platform& platform, StartupView& view,
                         std::stop_token closing) {
    StartupValues values;
    view.ShowSearchSection();

    values.config = FetchRemoteConfig(settings, [&platform] { platform.KeepAlive(); }, closing);
    const RemoteConfig& config = values.config;
    if (closing.stop_requested()) return values;

    values.advertPicture = platform.ReadUrlBytes(config.AdvertPictureAddress(), closing);
    if (closing.stop_requested()) return values;
    view.SetRankingsBanner(platform.ReadUrlBytes(config.RankingsBannerAddress(), closing));
    if (closing.stop_requested()) return values;
    view.SetSlidesBanner(platform.ReadUrlBytes(config.SlidesBannerAddress(), closing));
    if (closing.stop_requested()) return values;
    view.SetCoverPicture(values.advertPicture);

    const bool connected = platform.ConnectionTest(closing);
    if (closing.stop_requested()) return values;
    if (!connected) {
        platform.MessageBox(kNoConnectionMessage);
        platform.EndProgram(0);
        return values;
    }

    switch (DecideRunMode(config)) {
    case RunMode::Normal:
        values.running = true;
        break;
    case RunMode::End:
        platform.EndProgram(0);
        break;
    case RunMode::ForcedUpdate:
        platform.MessageBox(config.tz1, Text(kUpdateTitle));
        platform.OpenInBrowser(config.xzdz);
        platform.EndProgram(0);
        break;
    case RunMode::ServiceNotice:
        platform.MessageBox(config.tz2);
        platform.EndProgram(0);
        break;
    }
    return values;
}

}  // namespace app
