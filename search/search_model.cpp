#include "search/search_model.h"

#include <algorithm>

#include "extract/gbk_literal.h"
#include "search/worker_sink.h"
#include "web/outcome_words.h"

namespace search {

namespace {
const char* const kWelcomeStatus = "欢迎使用栗舟！"_gbk;
const char* const kIdleCaption = "搜全网"_gbk;
const char* const kStopCaption = "停止搜索"_gbk;

// Why a listing found nothing, after its final message: no site with category pages is on,
// none of the pages came (and why the first did not), or the pages came without rows.
Text EmptyListingReason(const std::vector<SiteRecord>& records) {
    if (records.empty()) return "（有分类页的资源站都没有开启）"_gbk;
    const auto failed = [](const SiteRecord& record) {
        return record.status == 0 || record.status >= 400;
    };
    if (!std::all_of(records.begin(), records.end(), failed)) return "（分类页里没有找到内容）"_gbk;
    const SiteRecord& first = records.front();
    return "（分类页都没有取到："_gbk +
           web::OutcomeWords({first.status, first.failure, first.incomplete}) + "）"_gbk;
}
}  // namespace

SearchModel::SearchModel() : status_(kWelcomeStatus) {}

SearchStep SearchModel::StartOrStop() {
    if (searching_) {
        StopSearch();
        return SearchStep::StopSearch;
    }
    if (!anySourceOn_) return SearchStep::Nothing;
    // Searching from here on, before the worker runs: a second press stops it.
    searching_ = true;
    return SearchStep::StartSearch;
}

SearchStep SearchModel::ListOrStop() {
    rows_ = 0;
    if (searching_) {
        StopSearch();
        return SearchStep::StopSearch;
    }
    // A listing cannot be stopped: each one reports until its end.
    ++listings_;
    listingRecords_.clear();
    return SearchStep::StartListing;
}

void SearchModel::StopSearch() {
    searching_ = false;
    StatusReported(kWelcomeStatus);
}

void SearchModel::RowsCleared() { rows_ = 0; }

void SearchModel::StatusReported(const Text& status) {
    status_ = status;
    statusRecord_.reset();
    underProblem_.reset();
}

void SearchModel::DetailProblemShown(const Text& text) {
    if (!underProblem_) underProblem_.emplace(status_, statusRecord_);
    status_ = text;
    statusRecord_.reset();
}

void SearchModel::DetailProblemCleared() {
    if (!underProblem_) return;
    status_ = std::move(underProblem_->first);
    statusRecord_ = std::move(underProblem_->second);
    underProblem_.reset();
}

int SearchModel::RowAppended() { return ++rows_; }

void SearchModel::SiteDone(const SiteRecord& record, SearchJob job) {
    statusRecord_ = record;
    if (job == SearchJob::Listing) listingRecords_.push_back(record);
}

void SearchModel::Finished(SearchJob job, const Text& word) {
    if (job == SearchJob::Listing && listings_ > 0) --listings_;
    Text message = FinalMessage(rows_, word);
    if (job == SearchJob::Listing && rows_ == 0) message += EmptyListingReason(listingRecords_);
    StatusReported(message);
}

SearchState SearchModel::State() const {
    if (searching_) return SearchState::Searching;
    return listings_ > 0 ? SearchState::Listing : SearchState::Idle;
}

const Text& SearchModel::Caption() const {
    static const Text idle = kIdleCaption, stop = kStopCaption;
    return searching_ ? stop : idle;
}

}  // namespace search
