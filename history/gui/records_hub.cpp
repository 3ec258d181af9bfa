/*
 * Joins the record keeper, the records window and the message box. A fault told on the keeper's
 * thread goes through the report door before the box opens.
 */
#include "history/gui/records_hub.h"

#include "widgets/bring_to_front.h"

namespace history::gui {

RecordsHub::RecordsHub(std::filesystem::path file, base::SystemServices& services, RecordActions actions, QObject* parent)
    : QObject(parent),
      services_(services),
      actions_(std::move(actions)),
      keeper_(std::move(file), [this, post = door_.Open()](const Text& message) {
          post([this, message] { services_.MessageBox(message); });
      }) {}

RecordsHub::~RecordsHub() {
    // The window has no parent and holds a reference to keeper_, so it must go before the members
    // do.
    delete window_.data();
}

void RecordsHub::AddFavourite(Favourite favourite) {
    // Overwrites whatever time the caller set.
    favourite.addedAt = NowSeconds();
    keeper_.Post([favourite](RecordStore& store) { store.AddFavourite(favourite); });
    if (window_) window_->Reload();
}

RecordsWindow* RecordsHub::OpenWindow() {
    if (!window_) {
        window_ = new RecordsWindow(keeper_, services_, actions_);
        window_->show();
    } else {
        window_->Reload();
    }
    widgets::BringToFront(window_);
    return window_;
}

}  // namespace history::gui
