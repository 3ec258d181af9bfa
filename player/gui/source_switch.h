#pragma once
// 换源 in the player: the title's other sources (from the hand-over) and, once one is
// chosen, its lines, read from that source alone on a detail worker. Choosing a line asks
// the host to play the same episode there (player/source_switch.h decides which), at the
// same position for a film.
#include <QFrame>
#include <functional>
#include <optional>
#include <vector>

#include "player/hand_over.h"
#include "search/detail_worker.h"
#include "widgets/report_door.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace player::gui {

// What is playing now, as the window knows it.
struct NowPlaying {
    Text episodeLabel;               // "" when no episode was chosen yet
    std::optional<double> position;  // seconds, when the page tells it
};

class SourceSwitch final : public QFrame, private search::DetailSink {
    Q_OBJECT
public:
    using Now = std::function<NowPlaying()>;
    // The panel opens at panelPlace on parent (over the episode list); the 换源 button goes
    // at buttonPlace on buttonParent, shown only when there are other sources.
    SourceSwitch(QWidget* parent, QRect panelPlace, QWidget* buttonParent, QRect buttonPlace,
                 const HandOver& playing, Now now);
    ~SourceSwitch() override;

    void Open();
    void ChooseSource(std::size_t other);
    // "换下一个来源" (for the failure panel): the next other source after the one last chosen,
    // its same episode played as soon as its lines are read; a source without lines is
    // passed over for the one after it. False when there is no further source.
    bool PlayNextSource();
    void ChooseLine(std::size_t line);
    const std::vector<search::PlayLine>& Lines() const { return lines_; }

signals:
    // Play the episode at episodeAddress of this hand-over, from position when given.
    void switchTo(const player::HandOver& handOver, const Text& episodeAddress,
                  std::optional<double> position);
    // The chosen source's lines are listed (or its detail could not be read).
    void linesShown();

private:
    void ShowLoadingPicture() override {}
    void ShowCover(const Bytes&) override {}
    void DetailLoaded(const Text& page, const search::DetailResult& result) override;

    const HandOver& playing_;
    const Now now_;
    QPushButton* button_ = nullptr;
    QListWidget* sources_ = nullptr;
    QListWidget* lines_list_ = nullptr;
    QLabel* note_ = nullptr;
    std::optional<std::size_t> chosen_;
    bool playWhenRead_ = false;  // PlayNextSource: play the picked episode once read
    std::vector<search::PlayLine> lines_;
    widgets::ReportDoor door_{this};
    search::DetailWorker worker_;  // after the door: stopped and joined first
};

}  // namespace player::gui
