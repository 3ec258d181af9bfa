/*
 * Shows the update window and, on request, runs one connection test whose outcome decides what
 * happens next. Check starts the probe and hands its answer back through the window job;
 * DecideUpdate then weighs it with the remote configuration, and ApplyUpdateVerdict carries out
 * the verdict. That last step reaches the window only through UpdateView, that is, through
 * SetStatus and ShowCloseButton.
 */
#include "side_windows/gui/update_window.h"

#include "widgets/palette.h"
#include "widgets/qt_text.h"
#include "widgets/window_parts.h"

namespace side_windows::gui {
namespace {

// One column of the feature row: name is the label's object name, text its UTF-8 caption, and icon
// the colour of the square above it.
struct Feature {
    const char* name;
    const char* text;
    QColor icon;
};

// The order here is the order on screen from left to right; the object names do not follow it.
const Feature kFeatures[] = {
    {"标签2", "修复已知问题", QColor(90, 160, 230)},
    {"标签3", "提升稳定性", widgets::kBrandGreen},
    {"标签1", "全新界面Feel起来~", QColor(240, 150, 60)},
    {"标签4", "新增功能", QColor(200, 90, 160)},
};
constexpr int kFeatureWidth = 120;
constexpr int kFeatureLeft = 10;

}  // namespace

// config is kept by reference and read again when a test ends, while the probe address becomes the
// window's own.
UpdateWindow::UpdateWindow(const base::RemoteConfig& config, Text probeAddress,
                           base::SystemServices& services)
    : config_(config), probeAddress_(std::move(probeAddress)), services_(services) {
    widgets::SetUpSideWindow(this, QStringLiteral("UpdateWindow"), QRect(50, 50, 500, 250),
                             QStringLiteral("更新检查"));
    // Kept as a member because ShowCloseButton needs it after construction.
    close_ = widgets::AddCloseButton(this, QStringLiteral("关闭"), QRect(470, 0, 30, 30));

    auto* panel =
        widgets::AddPanel(this, QStringLiteral("图片框1"), QRect(0, 30, 500, 220), Qt::white);
    status_ = widgets::AddLabel(panel, QStringLiteral("标签_更新显示"),
                                widgets::ToQString(kUpdateStatus), QRect(88, 33, 300, 20));
    status_->setAlignment(Qt::AlignCenter);
    // The last column, i = 3, starts at 10 + 3 * 120 = 370 and ends at 490, inside the 500 wide
    // panel. Its icon begins 40 further in, at 410, which centres the 40 wide square over the
    // label. The loop's bound must match the length of kFeatures.
    for (int i = 0; i < 4; ++i) {
        const int left = kFeatureLeft + i * kFeatureWidth;
        widgets::AddPanel(panel, QStringLiteral("图片框%1").arg(i + 2),
                          QRect(left + 40, 75, 40, 40), kFeatures[i].icon);
        widgets::AddLabel(panel, QString::fromUtf8(kFeatures[i].name),
                          QString::fromUtf8(kFeatures[i].text), QRect(left, 130, kFeatureWidth, 20))
            ->setAlignment(Qt::AlignCenter);
    }
    auto* update = widgets::AddButton(panel, QStringLiteral("更新5"), QStringLiteral("更新"),
                                      QRect(199, 178, 76, 26));
    auto* frame = widgets::AddPanel(panel, QStringLiteral("图片框8"), QRect(295, 182, 50, 24),
                                    QColor(200, 200, 200));
    auto* cancel = widgets::AddButton(frame, QStringLiteral("确定"), QStringLiteral("取消"),
                                      QRect(1, 1, 48, 22));

    connect(update, &QPushButton::clicked, this, &UpdateWindow::Check);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

UpdateWindow::~UpdateWindow() = default;

void UpdateWindow::Check() {
    SetStatus(side_windows::kChecking);
    // The callback only passes the result to post. Everything that touches widgets sits in the
    // inner function, which keeps it out of the probe's own callback.
    probe_->Start(probeAddress_, [this, post = probe_.Open()](bool connected) {
        post([this, connected] {
            SetStatus(
                side_windows::kUpdateStatus);  // the verdicts that end the program leave it so
            // The window passes itself as the UpdateView, a private base that can be converted to
            // only inside the class.
            ApplyUpdateVerdict(DecideUpdate(connected, config_.ms, config_.bbh), config_, services_,
                               *this);
        });
    });
}

void UpdateWindow::SetStatus(const Text& text) { status_->setText(widgets::ToQString(text)); }

void UpdateWindow::ShowCloseButton() { close_->setVisible(true); }

}  // namespace side_windows::gui
