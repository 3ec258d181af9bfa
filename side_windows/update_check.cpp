#include "side_windows/update_check.h"

#include "base/version.h"
#include "extract/gbk_literal.h"

namespace side_windows {

const char* const kUpdateStatus = "在线更新"_gbk;
const char* const kNoConnection = "网络故障，请联系管理员。"_gbk;
const char* const kNoNewVersion = "未发现新版本"_gbk;
const char* const kChecking = "正在检测更新…"_gbk;
const char* const kNoVersionInfo = "没有取到版本信息（启动时读到的配置里没有），无法检测更新"_gbk;

UpdateVerdict DecideUpdate(bool connected, const Text& ms, const Text& bbh) {
    if (!connected) return UpdateVerdict::NoConnection;
    if (ms == "0") return UpdateVerdict::End;
    if (ms == "1")
        return bbh == base::kOwnVersionTag ? UpdateVerdict::UpToDate : UpdateVerdict::Update;
    if (ms == "2") return UpdateVerdict::Notice;
    return UpdateVerdict::Unchanged;
}

bool ApplyUpdateVerdict(UpdateVerdict verdict, const base::RemoteConfig& config,
                        base::SystemServices& services, UpdateView& view) {
    switch (verdict) {
        case UpdateVerdict::NoConnection:
            view.SetStatus(kNoConnection);
            services.EndProgram(0);
            return false;
        case UpdateVerdict::End:
            services.EndProgram(0);
            return false;
        case UpdateVerdict::Update:
            view.SetStatus(config.tz1);
            services.OpenInBrowser(config.xzdz);
            services.EndProgram(0);
            return false;
        case UpdateVerdict::Notice:
            services.MessageBox(config.tz2);
            services.EndProgram(0);
            return false;
        case UpdateVerdict::UpToDate:
            view.SetStatus(kNoNewVersion);
            break;
        case UpdateVerdict::Unchanged:
            // Nothing to apply; a configuration that never came is said, not left unseen.
            view.SetStatus(config.ms.empty() && config.bbh.empty() ? kNoVersionInfo
                                                                   : kUpdateStatus);
            break;
    }
    view.ShowCloseButton();
    return true;
}

}  // namespace side_windows
