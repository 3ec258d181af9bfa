#pragma once
// UpdateWindow: "更新" runs the connection test on a worker, then applies the run mode and
// the published version read at start. Whoever opens it restores the main window when it
// is destroyed.
#include <QWidget>

#include "app/platform.h"
#include "app/remote_config.h"
#include "widgets/window_job.h"
#include "windows/update_check.h"
#include "windows/update_probe.h"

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
    bool Checking() const { return probe_->Running(); }

private:
    void SetStatus(const Text& text) override;
    void ShowCloseButton() override;

    const app::RemoteConfig& config_;
    const Text probeAddress_;
    app::Platform& platform_;
    QLabel* status_ = nullptr;
    QPushButton* close_ = nullptr;
    widgets::WindowJob<UpdateProbe> probe_{this};
};

}  // namespace windows::gui
