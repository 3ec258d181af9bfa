/*
 * Fetches the remote configuration, hands the pictures it names to the view, tests the connection
 * and lets the run mode decide whether the program goes on. The fetches and the test take the stop
 * token, which is checked again after each, so a closing window gets no further calls. running
 * becomes true only in the normal mode.
 */
#include "app/startup.h"

#include "extract/gbk_literal.h"

namespace app {
namespace {
using base::RemoteConfig;
using base::RunMode;

const auto& kNoConnectionMessage = "网络故障，请联系管理员。"_gbk;
const auto& kUpdateTitle = "更新提示："_gbk;
}  // namespace

StartupValues RunStartup(const base::Settings& settings, base::SystemServices& services,
                         StartupView& view, std::stop_token closing) {
    StartupValues values;
    view.ShowSearchSection();

    values.config = base::FetchRemoteConfig(
        settings, [&services] { services.KeepAlive(); }, closing);
    // A reference into values, so the configuration used here is the one returned.
    const RemoteConfig& config = values.config;
    if (closing.stop_requested()) return values;

    values.advertPicture = services.ReadUrlBytes(config.AdvertPictureAddress(), closing);
    if (closing.stop_requested()) return values;
    view.SetRankingsBanner(services.ReadUrlBytes(config.RankingsBannerAddress(), closing));
    if (closing.stop_requested()) return values;
    view.SetSlidesBanner(services.ReadUrlBytes(config.SlidesBannerAddress(), closing));
    if (closing.stop_requested()) return values;
    view.SetCoverPicture(values.advertPicture);

    // A failed picture read does not end the start-up; a failed test does.
    const bool connected = services.ConnectionTest(closing);
    if (closing.stop_requested()) return values;
    if (!connected) {
        services.MessageBox(kNoConnectionMessage);
        services.EndProgram(0);
        return values;
    }

    switch (DecideRunMode(config)) {
        case RunMode::Normal:
            values.running = true;
            break;
        case RunMode::End:
            services.EndProgram(0);
            break;
        // The message comes before the browser opens, and EndProgram is called last.
        case RunMode::ForcedUpdate:
            services.MessageBox(config.tz1, Text(kUpdateTitle));
            services.OpenInBrowser(config.xzdz);
            services.EndProgram(0);
            break;
        case RunMode::ServiceNotice:
            services.MessageBox(config.tz2);
            services.EndProgram(0);
            break;
    }
    return values;
}

}  // namespace app
