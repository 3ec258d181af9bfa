#pragma once
// UpdateWindow: "更新" runs the connection test on a worker, then applies the run mode and
// the published version read at start. Whoever opens it restores the main window when it
// is destroyed.
#include <QWidget>

#include "app/platform.h"
#include "app/remote_config.h"
#include "jobs/worker.h"
#include "widgets/report_door.h"
#include "windows/update_check.h"

class QLabel;
class QPushButton;

namespace windows::gui {

class UpdateWindow final : public QWidget, private UpdateView {
    Q_OBJECT
public:
    // config: the start-up's values, which outlive the window.
    UpdateWindow(const app::RemoteConfig& config, Text probeAddress, app::Platform& platform);
    ~UpdateWindow() override;

    void Check();
    bool Checking() const { return worker_.Running(); }

private:
    void SetStatus(const Text& text) override;
    void ShowCloseButton() override;

    const app::RemoteConfig& config_;
    const Text probeAddress_;
    app::Platform& platform_;
    QLabel* status_ = nullptr;
    QPushButton* close_ = nullptr;
    widgets::ReportDoor door_{this};
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace windows::gui
