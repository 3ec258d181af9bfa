/*
 * Turns the connection result and two published values into a verdict, then carries that verdict
 * out. DecideUpdate only compares and has no side effects; ApplyUpdateVerdict acts through the
 * platform and the view, and its result tells the caller whether the program goes on.
 */
#include "windows/update_check.h"

#include "app/version.h"
#include "extract/gbk_literal.h"

namespace windows {

const char* const kUpdateStatus = "在线更新"_gbk;
const char* const kNoConnection = "网络故障，请联系管理员。"_gbk;
const char* const kNoNewVersion = "未发现新版本"_gbk;

UpdateVerdict DecideUpdate(bool connected, const Text& ms, const Text& bbh) {
    // Tested first, so without a connection the published values have no say.
    if (!connected) return UpdateVerdict::NoConnection;
    if (ms == "0") return UpdateVerdict::End;
    // Only equality counts: a bbh that differs in any way, even an older one, means Update.
    if (ms == "1") return bbh == app::kOwnVersionTag ? UpdateVerdict::UpToDate : UpdateVerdict::Update;
    if (ms == "2") return UpdateVerdict::Notice;
    return UpdateVerdict::Unchanged;
}

bool ApplyUpdateVerdict(UpdateVerdict verdict, const app::RemoteConfig& config,
                        app::Platform& platform, UpdateView& view) {
    switch (verdict) {
    case UpdateVerdict::NoConnection:
        view.SetStatus(kNoConnection);
        platform.EndProgram(0);
        return false;
    case UpdateVerdict::End:
        platform.EndProgram(0);
        return false;
    case UpdateVerdict::Update:
        view.SetStatus(config.tz1);
        platform.OpenInBrowser(config.xzdz);
        platform.EndProgram(0);
        return false;
    case UpdateVerdict::Notice:
        // The message comes before EndProgram so that it is shown while the program still runs.
        platform.MessageBox(config.tz2);
        platform.EndProgram(0);
        return false;
    case UpdateVerdict::UpToDate:
        view.SetStatus(kNoNewVersion);
        break;
    case UpdateVerdict::Unchanged:
        break;
    }
    // Only UpToDate and Unchanged get here; the other verdicts have ended the program and returned
    // false.
    view.ShowCloseButton();
    return true;
}

}  // namespace windows
