#pragma once
// UpdateWindow: "更新" runs the connection test on a worker, then applies the run mode and
// the published version read at start. Whoever opens it restores the main window when it
// is destroyed.
#include <QWidget>

#include "base/remote_config.h"
#include "base/system_services.h"
#include "side_windows/update_check.h"
#include "side_windows/update_probe.h"
#include "widgets/window_job.h"

class QLabel;
class QPushButton;

namespace side_windows::gui {

class UpdateWindow final : public QWidget, private UpdateView {
    Q_OBJECT
public:
    // config: the start-up's values, which outlive the window.
    UpdateWindow(const base::RemoteConfig& config, Text probeAddress,
                 base::SystemServices& services);
    ~UpdateWindow() override;

    void Check();
    bool Checking() const { return probe_->Running(); }

private:
    void SetStatus(const Text& text) override;
    void ShowCloseButton() override;

    const base::RemoteConfig& config_;
    const Text probeAddress_;
    base::SystemServices& services_;
    QLabel* status_ = nullptr;
    QPushButton* close_ = nullptr;
    widgets::WindowJob<UpdateProbe> probe_{this};
};

}  // namespace side_windows::gui
