#pragma once
// The search section without the window: whether a search or listings run, the search
// button's caption, the status label and the record of the site it names, and the row
// count behind the final message. The window tells it the user's presses and the
// reports its workers sent, and shows what it holds; the window's report door has already
// dropped the reports of a stopped search.
#include <optional>
#include <vector>

#include "extract/text.h"
#include "search/site_record.h"

namespace search {

enum class SearchState {
    Idle,       // nothing runs
    Searching,  // a search runs (listings may run beside it)
    Listing,    // only listings run
};

// Which worker a report came from.
enum class SearchJob { Search, Listing };

// What the window starts or stops after a press.
enum class SearchStep {
    StartSearch,   // open a new generation of the door, start the search worker
    StopSearch,    // close the door on the running search and stop its worker
    StartListing,  // start one more category listing
    Nothing,       // no source is on: nothing to ask
};

class SearchModel final {
public:
    SearchModel();

    // 搜全网 or Enter: starts a search when none runs, else stops it (rows stay). With no
    // source on it starts nothing.
    SearchStep StartOrStop();

    // Whether any source is on; without one the section shows where to add sources.
    void SetAnySourceOn(bool on) { anySourceOn_ = on; }
    bool ShowsNoSourceHint() const { return !anySourceOn_ && rows_ == 0 && !searching_; }
    // 宅男福利: clears the list; stops a running search, else starts a listing.
    SearchStep ListOrStop();

    // Reports, on the window's thread.
    void SearchingReported(bool searching) { searching_ = searching; }
    void RowsCleared();
    void StatusReported(const Text& status);
    // A selected row's detail could not be read: its text replaces the status until the
    // next detail loads (the status before it comes back) or a worker reports.
    void DetailProblemShown(const Text& text);
    void DetailProblemCleared();
    // The row's 序号.
    int RowAppended();
    void SiteDone(const SiteRecord& record, SearchJob job = SearchJob::Search);
    // The final message, with the rows in the list now and the word the job read last.
    void Finished(SearchJob job, const Text& word);

    SearchState State() const;
    const Text& Caption() const;
    const Text& Status() const { return status_; }
    // The record of the site whose status text is shown, once that site is done.
    const std::optional<SiteRecord>& StatusRecord() const { return statusRecord_; }
    int RowCount() const { return rows_; }

private:
    void StopSearch();

    bool searching_ = false;
    bool anySourceOn_ = true;
    int listings_ = 0;
    int rows_ = 0;
    Text status_;
    std::optional<SiteRecord> statusRecord_;
    // What the category pages of the listings since the last 宅男福利 answered: a listing
    // that found nothing says why.
    std::vector<SiteRecord> listingRecords_;
    // The status and its record under a detail problem's text.
    std::optional<std::pair<Text, std::optional<SiteRecord>>> underProblem_;
};

}  // namespace search
