/*
 * Builds the control bar as a plain view: the Show… methods write the player's state into the
 * widgets, and what the user does leaves as signals. The bar changes no playback itself, so a
 * click on pause alters the caption once ShowPaused() is called. State written from outside must
 * not come back as a wish of the user: ShowVolume() blocks its slider's signals, and the combo
 * boxes are wired to activated, which Qt sends for a user's choice but not for setCurrentIndex().
 */
#include "player/gui/play_controls.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "player/play_time.h"
#include "widgets/qt_text.h"

namespace player::gui {
namespace {

constexpr double kSpeeds[] = {0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0};

// QString::number() drops trailing zeros: 1.0 gives "1×" and 1.25 gives "1.25×".
QString SpeedCaption(double speed) { return QString::number(speed) + QStringLiteral("×"); }

// The bar never takes the focus: the player's keys work wherever it is.
template <typename Control>
Control* Named(Control* control, const QString& name) {
    control->setObjectName(name);
    control->setFocusPolicy(Qt::NoFocus);
    return control;
}

}  // namespace

PlayControls::PlayControls(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("控制条"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#控制条 { background: rgba(0,0,0,170); }"
        "QLabel, QPushButton { color: white; font-size: 12px; }"
        "QPushButton { background: transparent; border: 1px solid rgba(255,255,255,80); padding: 0 "
        "6px; }"
        "QPushButton:hover { background: rgba(255,255,255,50); }"
        "QComboBox { color: white; background: rgba(40,40,40,200); font-size: 12px; }"));

    seek_ = Named(new QSlider(Qt::Horizontal), QStringLiteral("滑块_进度"));
    seek_->setAccessibleName(QStringLiteral("进度"));
    // An empty range until ShowTimes() brings a length, so there is nowhere to seek to before
    // that.
    seek_->setRange(0, 0);
    // A drag asks for one seek, at its end, and not for one at each pixel on the way.
    connect(seek_, &QSlider::sliderReleased, this, [this] { emit seekAsked(seek_->value()); });
    connect(seek_, &QSlider::actionTriggered, this, [this](int action) {
        // Clicks in the groove arrive here as page steps. At this moment Qt has moved
        // sliderPosition() but not yet value(), so value() would give the old place. SliderMove is
        // left out because a drag sends it all along and sliderReleased ends it.
        if (action != QAbstractSlider::SliderMove) emit seekAsked(seek_->sliderPosition());
    });

    playPause_ = Named(new QPushButton(QStringLiteral("暂停")), QStringLiteral("按钮_播放暂停"));
    connect(playPause_, &QPushButton::clicked, this, &PlayControls::pauseToggled);
    times_ = Named(new QLabel(widgets::ToQString(PlayTimes(0, 0))), QStringLiteral("标签_时间"));
    times_->setAccessibleName(times_->text());

    auto* volumeCaption = new QLabel(QStringLiteral("音量"));
    volume_ = Named(new QSlider(Qt::Horizontal), QStringLiteral("滑块_音量"));
    volume_->setAccessibleName(QStringLiteral("音量"));
    volume_->setRange(0, 100);
    volume_->setFixedWidth(70);
    // Sent during a drag too, so the volume follows the handle.
    connect(volume_, &QSlider::valueChanged, this, &PlayControls::volumeAsked);

    speed_ = Named(new QComboBox, QStringLiteral("组合框_倍速"));
    speed_->setAccessibleName(QStringLiteral("倍速"));
    // The number travels as item data: speedAsked takes it from there and ShowSpeed() finds its
    // entry by it, so the caption need not be parsed.
    for (double speed : kSpeeds) speed_->addItem(SpeedCaption(speed), speed);
    connect(speed_, &QComboBox::activated, this,
            [this](int index) { emit speedAsked(speed_->itemData(index).toDouble()); });

    quality_ = Named(new QComboBox, QStringLiteral("组合框_清晰度"));
    quality_->setAccessibleName(QStringLiteral("清晰度"));
    quality_->hide();
    connect(quality_, &QComboBox::activated, this, &PlayControls::qualityAsked);

    fullScreen_ = Named(new QPushButton(QStringLiteral("全屏")), QStringLiteral("按钮_全屏"));
    introMark_ = Named(new QPushButton(QStringLiteral("设为片头")), QStringLiteral("按钮_片头"));
    introMark_->setToolTip(QStringLiteral("此处为片头结束：本剧每集从这里开始（I）"));
    connect(introMark_, &QPushButton::clicked, this, [this] { emit markAsked(true); });
    outroMark_ = Named(new QPushButton(QStringLiteral("设为片尾")), QStringLiteral("按钮_片尾"));
    outroMark_->setToolTip(QStringLiteral("此处为片尾开始：本剧每集播到这里就结束（O）"));
    connect(outroMark_, &QPushButton::clicked, this, [this] { emit markAsked(false); });
    connect(fullScreen_, &QPushButton::clicked, this, &PlayControls::fullScreenAsked);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(playPause_);
    buttons->addWidget(times_);
    buttons->addStretch();
    buttons->addWidget(volumeCaption);
    buttons->addWidget(volume_);
    buttons->addWidget(speed_);
    buttons->addWidget(quality_);
    buttons->addWidget(introMark_);
    buttons->addWidget(outroMark_);
    buttons->addWidget(fullScreen_);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(6, 2, 6, 4);
    rows->setSpacing(2);
    rows->addWidget(seek_);
    rows->addLayout(buttons);
}

void PlayControls::ShowPaused(bool paused) {
    // The caption names what a click will do, not the present state: paused reads "播放".
    playPause_->setText(paused ? QStringLiteral("播放") : QStringLiteral("暂停"));
}

void PlayControls::ShowTimes(double position, double length) {
    length_ = length;
    const QSignalBlocker quiet(seek_);
    // An unknown length (0 or less) closes the range. Whole seconds are enough for the slider:
    // 1500.8 becomes 1500.
    seek_->setRange(0, static_cast<int>(length > 0 ? length : 0));
    // A handle the user is holding stays under the mouse; the time label goes on following the
    // picture.
    if (!seek_->isSliderDown()) seek_->setValue(static_cast<int>(position));
    times_->setText(widgets::ToQString(PlayTimes(position, length)));
    times_->setAccessibleName(times_->text());
}

void PlayControls::ShowVolume(int volume) {
    // Without the blocker setValue() would send volumeAsked, as if the user had moved the slider.
    const QSignalBlocker quiet(volume_);
    volume_->setValue(volume);
}

void PlayControls::ShowSpeed(double speed) {
    const int index = speed_->findData(speed);
    if (index >= 0)
        speed_->setCurrentIndex(index);
    else
        speed_->setCurrentText(SpeedCaption(speed));
}

void PlayControls::ShowQualities(const QStringList& labels, int current) {
    // The old stream's entries go first, or the new ones would be added behind them and current
    // would point at the wrong entry.
    quality_->clear();
    quality_->addItems(labels);
    quality_->setCurrentIndex(current);
    quality_->setVisible(labels.size() > 1);
}

}  // namespace player::gui
