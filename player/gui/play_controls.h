#pragma once
// PlayControls: the native player's bar over the bottom of the picture: play/pause, the
// seek bar with "MM:SS / MM:SS", volume, speed 0.5-3×, the quality of a master playlist
// (shown when there are several), full screen. It shows what it is told and says what
// the user asked for; the player does it.
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace player::gui {

class PlayControls final : public QWidget {
    Q_OBJECT
public:
    explicit PlayControls(QWidget* parent = nullptr);

    static constexpr int kHeight = 48;

    void ShowPaused(bool paused);
    void ShowTimes(double position, double length);
    void ShowVolume(int volume);
    void ShowSpeed(double speed);
    // A master playlist's qualities, highest first; hidden for fewer than two.
    void ShowQualities(const QStringList& labels, int current);

signals:
    void pauseToggled();
    void seekAsked(double seconds);
    void volumeAsked(int volume);
    void speedAsked(double speed);
    void qualityAsked(int index);
    void fullScreenAsked();
    // 设为片头 (intro) or 设为片尾: the current position marks every episode of the title.
    void markAsked(bool intro);

private:
    QPushButton* playPause_ = nullptr;
    QSlider* seek_ = nullptr;
    QLabel* times_ = nullptr;
    QSlider* volume_ = nullptr;
    QComboBox* speed_ = nullptr;
    QComboBox* quality_ = nullptr;
    QPushButton* fullScreen_ = nullptr;
    QPushButton* introMark_ = nullptr;
    QPushButton* outroMark_ = nullptr;
    double length_ = 0;
};

}  // namespace player::gui
