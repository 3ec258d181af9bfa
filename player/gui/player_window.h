#pragma once
// PlayerWindow: lists one play platform's episodes and plays the chosen one in the play
// page behind a five-second advert. Frameless, 750 x 435 at 50, 50, with a full-screen
// layout. The answers to its events come from PlayerModel; this file only shows them.
#include <QPoint>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

#include "base/system_services.h"
#include "player/play_failure.h"
#include "player/play_preferences.h"
#include "player/player_layout.h"
#include "player/player_model.h"
#include "player/watch_listener.h"
#include "widgets/picture_read.h"
#include "widgets/report_door.h"

class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class QStackedLayout;
class QTimer;
class QTreeWidget;
class QWebEngineLoadingInfo;
class QWebEngineView;

namespace widgets {
class PictureBox;
class WindowDrag;
}  // namespace widgets

namespace player::gui {

class SourceSwitch;
class FailurePanel;
class NativePlayer;

class PlayerWindow final : public QWidget {
    Q_OBJECT
public:
    // How often the native player's position goes to the watch history.
    static constexpr int kPositionIntervalMs = 3000;

    // configDocument: the remote configuration document's text (JX1 .. JX5, BFYGG).
    PlayerWindow(HandOver handOver, Text configDocument, Text otherParseEndpoint,
                 base::SystemServices& services, QWidget* parent = nullptr);
    ~PlayerWindow() override;

    const PlayerModel& Model() const { return model_; }

    // Tells each episode it plays, and the position reached on the program's own pages, to
    // the watch history's listener, and reads and keeps the title's skip marks through it.
    void KeepHistory(std::unique_ptr<WatchListener> history);
    // Plays the row of episodeAddress, from startAt seconds when its page can be moved
    // there; false when the list has no such row.
    bool Resume(const Text& episodeAddress, std::optional<double> startAt);
    // Volume, speed and the next episode's start at the end, as the user left them; every
    // change is told through preferencesChanged.
    void UsePreferences(const PlayPreferences& preferences);
    // Whether adverts spliced into HLS playlists are cut out ([player] RemoveAdverts).
    void RemoveAdverts(bool remove);
    // Plays row (0-based) of the list, as a selection does.
    void PlayRow(int row);

    // The player of the episodes the program plays itself.
    NativePlayer* Native() const { return native_; }
    // The failure shown in the play area ("" while none is).
    QString FailureText() const;

    // 换源: the title's other sources and their lines (see source_switch.h).
    SourceSwitch* Switcher() const { return sourceSwitch_; }

signals:
    // "×" was clicked and the list is cleared: the opener ends the window.
    void closeClicked();
    // The episode playing told a position past its start: it plays (once per episode),
    // for the source health.
    void episodePlayed();
    // The episode playing could not be played (told in the window), for the source health.
    void playFailed();
    // 换下一条线路: the opener opens the title's next line on the same episode.
    void nextLineAsked(const player::HandOver& handOver, int row);
    void preferencesChanged(const player::PlayPreferences& preferences);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildTitleStrip();
    void BuildPlayArea();
    void BuildEpisodeList();
    void BuildButtonRow();
    void BuildMask();
    void ListEpisodes();

    void OnRowChanged();
    void OnRowRightClicked(const QPoint& position);
    void ChooseInterface(int n);
    void ShowInterfaceButtons();
    void Play(const Playback& playback);
    void PlayNatively(const Text& address);
    void PlayPage(const PlayTarget& target);
    QWebEngineView& WebPage();
    NativePlayer& Player();
    void PageLoading(const QWebEngineLoadingInfo& loading);
    void Failed(const PlayFailure& failure);
    void Retry();
    void NextLine();
    void StepEpisode(int step);
    void EpisodeEnded();
    void ToggleFullScreen();
    void LeaveFullScreen();
    void SavePosition();
    // The title's skip marks from the history, for the native player.
    void ReadSkipMarks();
    void SaveSkipMark(bool intro, double seconds);
    // The history learns of the episode now playing.
    void Started(const Playback& playback);
    void ShowAdvert(const Text& advertAddress);
    void AdvertPictureRead(const Bytes& picture);
    void Tick();
    void EndAdvert();
    void SwitchLayout();
    PlayerLayout WithLineMask(PlayerLayout layout) const;
    void ApplyLayout(const PlayerLayout& layout);

    PlayerModel model_;
    base::SystemServices& services_;

    QLabel* title_ = nullptr;
    QPushButton* hiddenSwitch_ = nullptr;  // 兼容最新版win10
    QPushButton* minimise_ = nullptr;
    QPushButton* close_ = nullptr;
    QFrame* panel_ = nullptr;      // 外形框1
    QFrame* playFrame_ = nullptr;  // 分组框1
    QWidget* playPage_ = nullptr;  // 超文本浏览框_播放页: the web page or the native player
    QStackedLayout* playStack_ = nullptr;
    QWebEngineView* webPage_ = nullptr;  // made for the first web page
    NativePlayer* native_ = nullptr;     // made for the first episode played natively
    FailurePanel* failure_ = nullptr;
    widgets::PictureBox* advert_ = nullptr;
    QLabel* countdown_ = nullptr;
    QPushButton* fullScreen_ = nullptr;  // 超级按钮_最大化
    QTreeWidget* episodes_ = nullptr;
    QMenu* rowMenu_ = nullptr;
    std::array<QPushButton*, kInterfaceCount> interfaceButtons_{};
    QPushButton* copy_ = nullptr;
    std::array<QWidget*, kInterfaceCount + 1> buttonFrames_{};
    QFrame* mask_ = nullptr;
    std::array<QLabel*, 4> adLinks_{};
    QTimer* clock_ = nullptr;

    FullScreenSwitch switch_;
    std::unique_ptr<WatchListener> history_;
    widgets::ReportDoor marksDoor_{this};  // the skip marks read for the episode playing
    QTimer* positionTimer_ = nullptr;
    std::optional<double> startAt_;  // where the next episode started by Resume begins
    SourceSwitch* sourceSwitch_ = nullptr;
    std::optional<double> lastPosition_;  // the playing page's last told position
    bool playedTold_ = false;             // episodePlayed sent for the episode playing
    PlayPreferences preferences_;
    bool nativePlaying_ = false;
    bool removeAdverts_ = true;               // the selected episode plays in the native player
    std::optional<QPoint> beforeFullScreen_;  // where the keys' full screen returns to
    // The advert picture is read off the window thread; the countdown waits for it.
    bool advertReading_ = false;
    widgets::PictureJob advertRead_{this, services_};
};

}  // namespace player::gui
