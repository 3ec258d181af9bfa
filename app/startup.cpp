#include "app/startup.h"

#include "extract/gbk_literal.h"

namespace app {
namespace {
const auto& kNoConnectionMessage = "网络故障，请联系管理员。"_gbk;
const auto& kUpdateTitle = "更新提示："_gbk;
}  // namespace

StartupValues RunStartup(const Settings& settings, Platform& platform, StartupView& view) {
    StartupValues values;
    view.ShowSearchSection();

    values.config = FetchRemoteConfig(settings, [&platform] { platform.KeepAlive(); });
    const RemoteConfig& config = values.config;

    values.advertPicture = platform.ReadUrlBytes(config.AdvertPictureAddress());
    view.SetRankingsBanner(platform.ReadUrlBytes(config.RankingsBannerAddress()));
    view.SetSlidesBanner(platform.ReadUrlBytes(config.SlidesBannerAddress()));
    view.SetCoverPicture(values.advertPicture);

    if (!platform.ConnectionTest()) {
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
