/*
 * Joins the record keeper to the records window. Faults and watch changes raised by the keeper are
 * posted to this object before they reach the message box or the window. The window pointer clears
 * itself when the window is deleted, so a change that comes with no window open is dropped.
 */
#include "history/gui/records_hub.h"

#include "widgets/bring_to_front.h"

namespace history::gui {

RecordsHub::RecordsHub(std::filesystem::path file, base::SystemServices& services,
                       RecordActions actions, QObject* parent)
    : QObject(parent),
      services_(services),
      actions_(std::move(actions)),
      keeper_(this, widgets::MadeWithPoster{}, [this, &file](widgets::ReportPoster post) {
          return RecordKeeper(
              std::move(file),
              [this, post](const Text& message) {
                  post([this, message] { services_.MessageBox(message); });
              },
              [this, post](const WatchChange& change) {
                  post([this, change] {
                      if (window_) window_->Apply(change);
                  });
              });
      }) {}

// The window holds a reference to the keeper, so it goes first, while the members still stand;
// deleting null does nothing.
RecordsHub::~RecordsHub() { delete window_.data(); }

void RecordsHub::AddFavourite(Favourite favourite) {
    favourite.addedAt = NowSeconds();
    // The insert is queued ahead of the reload, so the window's read already finds the new
    // favourite.
    keeper_->Post([favourite](RecordStore& store) { store.AddFavourite(favourite); });
    if (window_) window_->ReloadFavourites();
}

RecordsWindow* RecordsHub::OpenWindow() {
    if (!window_) {
        window_ = new RecordsWindow(*keeper_, services_, actions_);
        window_->show();
    } else {
        window_->Reload();
    }
    widgets::BringToFront(window_);
    return window_;
}

}  // namespace history::gui
