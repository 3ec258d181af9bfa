#pragma once
// The slides section (tab page 2): seven platform buttons, the channel box, the preview
// picture and the slide list. Each platform click or channel change starts a fetch on the
// section's SlidesWorker; the rows reach the list through its report door, so the list
// always ends with the rows of the fetch started last. Preview pictures are read on a
// worker too, the last one asked for winning.
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "base/menu_context.h"
#include "base/settings.h"
#include "base/system_services.h"
#include "slides/slide_platforms.h"
#include "slides/slides_worker.h"
#include "widgets/list_note.h"
#include "widgets/picture_read.h"
#include "widgets/window_job.h"

class QComboBox;
class QPoint;
class QPushButton;
class QTreeWidget;

namespace widgets {
class PictureBox;
}

namespace slides::gui {

class SlidesPage final : public QWidget, private SlidesSink {
    Q_OBJECT
public:
    // popUpContextMenu: the main window's shared menu "菜单" at a screen position.
    SlidesPage(const base::Settings& settings, base::SystemServices& services,
               base::MenuContext& context, std::function<void(const QPoint&)> popUpContextMenu,
               QWidget* parent);
    ~SlidesPage() override;

    // The entry action, run each time the section is opened.
    void EnterSection();
    // A platform button's click: makes it active and fetches it; nothing when it is active.
    void SelectPlatform(SlidePlatform platform);
    // The platform whose button is widened, if any.
    std::optional<SlidePlatform> ActivePlatform() const;

private:
    void BuildControls();
    void ChannelPicked();
    void StartFetch(SlidePlatform platform);
    // Youku's home page holds the other platforms and the channel box while it loads.
    void SetOthersEnabled(bool enabled);
    void RowSelected();
    void RowRightClicked(const QPoint& position);
    void PictureClicked();
    void ShowPreview(const Text& address);

    // SlidesSink
    void ClearRows() override;
    void AddRows(const SlideItems& items) override;
    void FetchEnded(SlidePlatform platform) override;
    void NothingFetched(const Text& why) override;

    const base::Settings settings_;
    base::SystemServices& services_;
    base::MenuContext& context_;
    const std::function<void(const QPoint&)> popUpContextMenu_;

    std::array<QPushButton*, 7> buttons_{};
    QComboBox* channels_ = nullptr;
    widgets::PictureBox* preview_ = nullptr;
    QTreeWidget* list_ = nullptr;
    widgets::ListNote* note_ = nullptr;  // on the list, for a fetch that got nothing

    widgets::WindowJob<SlidesWorker> fetch_{this};
    widgets::PictureJob previewRead_;
};

}  // namespace slides::gui
