#pragma once
// The result details of the search section: the cover box, the copy hint and the twelve
// SourceButtons, all owned here. A row selection starts the next load on the detail
// worker; its reports (only the newest selection's get through) go to the DetailModel, whose state
// the controls show. A SourceButton hands the episodes over to the player.
#include <QObject>
#include <QSize>
#include <functional>
#include <vector>

#include "base/system_services.h"
#include "player/hand_over.h"
#include "search/detail_model.h"
#include "search/detail_worker.h"
#include "search/gui/grouped_rows.h"
#include "search/worker_sink.h"
#include "widgets/window_job.h"

class QComboBox;
class QLabel;
class QFrame;
class QMenu;
class QMovie;
class QPushButton;

namespace widgets {
class PictureBox;
}

namespace search::gui {

class SearchPage;

class ResultDetails final : public QObject, private DetailSink {
    Q_OBJECT
public:
    // Opens the player on a filled hand-over (the opener destroys an open one first).
    using PlayerOpener = std::function<void(const player::HandOver&)>;

    // Adds the cover box, the copy hint and the SourceButtons to the page.
    ResultDetails(SearchPage& page, DetailSettings settings, base::SystemServices& services,
                  PlayerOpener openPlayer);
    ~ResultDetails() override;

    const DetailModel& Model() const { return model_; }
    // The sources changed: the next selection reads its details by these rules.
    void SetSettings(DetailSettings settings) { settings_ = std::move(settings); }

    // AdvertPicture: the cover box's default content.
    void SetAdvertPicture(Bytes picture);
    void OnRowSelected();
    // Shows the details of a result that is not in the list (a favourite), as selecting
    // its row would.
    void ShowResult(const ResultRow& row);
    // The title of the result shown: the one ShowResult showed, else the current row's.
    Text ShownTitle() const;
    void CopyCoverAddress();
    void OpenPlayer(PlaySource source);
    // An API row's line (0-based): it becomes the chosen line and the player opens on it.
    void OpenLine(std::size_t line);
    // The chosen line of the API row shown; 0 after each selection.
    std::size_t ChosenLine() const { return chosenLine_; }
    // Enter, 搜全网 or 宅男福利: the advert comes back, the hint empties.
    void SearchStarted();
    // A title's row: its sources, best first, offered above the line buttons; the chosen
    // one's details are shown (only it is asked). Empty for any other row.
    const std::vector<SourceChoice>& Choices() const { return choices_; }
    std::size_t ChosenSource() const { return chosenSource_; }
    void ChooseSource(std::size_t choice);

signals:
    // The newest selection's load is over and its buttons are shown.
    void detailShown();
    // 收藏 was pressed for the result shown.
    void favouriteRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildCoverBox();
    void BuildSourceButtons();
    void BuildLineButtons();
    void Load(const ResultRow& row);
    void ShowModel();
    void ShowLineButtons();
    void ShowChosenLine();
    void ShowCoverBox();
    void BuildSourceChoice();
    void ShowSourceChoice();
    void CurrentGroupGrew();

    // DetailSink, on the UI thread, for the newest selection only.
    void ShowLoadingPicture() override;
    void ShowCover(const Bytes& picture) override;
    void DetailLoaded(const Text& page, const DetailResult& result) override;

    SearchPage& page_;
    DetailSettings settings_;
    base::SystemServices& services_;
    const PlayerOpener openPlayer_;
    DetailModel model_;
    Bytes advertPicture_;

    widgets::PictureBox* cover_ = nullptr;
    QLabel* copyHint_ = nullptr;
    QMovie* loading_ = nullptr;
    const QSize loadingSize_;            // the LoadingPicture's own size
    std::vector<QPushButton*> buttons_;  // in PlaySource order
    std::vector<QFrame*> frames_;        // the SourceButtons' frames, in the same order
    // In the SourceButtons' places for an API row: one per line, the last one 更多 when
    // there are more lines than places; 更多's menu lists the rest.
    std::vector<QPushButton*> lineButtons_;
    QMenu* moreLines_ = nullptr;
    std::size_t chosenLine_ = 0;
    QPushButton* favourite_ = nullptr;   // 超级按钮_收藏
    QComboBox* sourceChoice_ = nullptr;  // 来源选择: a title's sources
    std::vector<SourceChoice> choices_;
    std::size_t chosenSource_ = 0;
    Text shownTitle_;  // set by ShowResult, cleared by a row selection

    widgets::WindowJob<DetailWorker> load_{this};
};

}  // namespace search::gui
