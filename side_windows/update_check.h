#pragma once
// The update window's check: the connection test, then the run mode and the published
// version of the remote configuration read at start, applied again on demand.
#include "base/remote_config.h"
#include "base/system_services.h"

namespace side_windows {

extern const char* const kUpdateStatus;   // "在线更新": the status line as the form has it
extern const char* const kNoConnection;   // "网络故障，请联系管理员。"
extern const char* const kNoNewVersion;   // "未发现新版本"
extern const char* const kChecking;       // while the connection is tested
extern const char* const kNoVersionInfo;  // the configuration read at start held no version

enum class UpdateVerdict {
    NoConnection,  // status line says so, the program ends
    End,           // MS "0": the program ends
    Update,        // MS "1", BBH differs: TZ1 on the status line, XZDZ opened, the program ends
    UpToDate,      // MS "1", BBH equals the own tag: "未发现新版本"
    Notice,        // MS "2": TZ2 in a message box, then the program ends
    Unchanged,     // any other MS
};

UpdateVerdict DecideUpdate(bool connected, const Text& ms, const Text& bbh);

// What the check changes on the update window.
class UpdateView {
public:
    virtual ~UpdateView() = default;
    virtual void SetStatus(const Text& text) = 0;  // 标签_更新显示
    virtual void ShowCloseButton() = 0;            // 关闭
};

// Carries the verdict out. Returns false when it ended the program.
bool ApplyUpdateVerdict(UpdateVerdict verdict, const base::RemoteConfig& config,
                        base::SystemServices& services, UpdateView& view);

}  // namespace side_windows
