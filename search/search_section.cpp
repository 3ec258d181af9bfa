/*
 * Tracks whether a search or listings run and what the button and status label show, without
 * starting any work itself: a press returns the step for the caller to carry out. Reports then
 * update the same fields. A new status drops both the site record and any status saved under a
 * detail problem, so a site's record has to be reported after its status text.
 */
#include "search/search_section.h"

#include "extract/gbk_literal.h"
#include "search/worker_sink.h"

namespace search {

namespace {
const char* const kWelcomeStatus = "欢迎使用栗舟！"_gbk;
const char* const kIdleCaption = "搜全网"_gbk;
const char* const kStopCaption = "停止搜索"_gbk;
}  // namespace

const char* const kNoSourceHint = "还没有可用的资源站：点这里添加"_gbk;

SearchSection::SearchSection() : status_(kWelcomeStatus) {}

SectionStep SearchSection::StartOrStop() {
    if (searching_) {
        StopSearch();
        return SectionStep::StopSearch;
    }
    if (!anySourceOn_) return SectionStep::Nothing;
    // Searching from here on, before the worker runs: a second press stops it.
    searching_ = true;
    return SectionStep::StartSearch;
}

SectionStep SearchSection::ListOrStop() {
    // Both branches need this: a press that only stops a search also sets the count back to 0.
    rows_ = 0;
    if (searching_) {
        StopSearch();
        return SectionStep::StopSearch;
    }
    // A listing cannot be stopped: each one reports until its end.
    ++listings_;
    return SectionStep::StartListing;
}

void SearchSection::StopSearch() {
    searching_ = false;
    // Going through StatusReported also forgets a saved status, so clearing a detail problem later
    // cannot bring back the stopped search's text.
    StatusReported(kWelcomeStatus);
}

void SearchSection::CaptionReported(const Text& caption) { searching_ = caption == kStopCaption; }

void SearchSection::RowsCleared() { rows_ = 0; }

void SearchSection::StatusReported(const Text& status) {
    status_ = status;
    statusRecord_.reset();
    underProblem_.reset();
}

void SearchSection::DetailProblemShown(const Text& text) {
    // Only the first problem saves the status. With "A" shown, problems "X" and then "Y" still
    // return to "A".
    if (!underProblem_) underProblem_.emplace(status_, statusRecord_);
    status_ = text;
    statusRecord_.reset();
}

void SearchSection::DetailProblemCleared() {
    if (!underProblem_) return;
    status_ = std::move(underProblem_->first);
    statusRecord_ = std::move(underProblem_->second);
    underProblem_.reset();
}

int SearchSection::RowAppended() { return ++rows_; }

void SearchSection::SiteDone(const SiteRecord& record) { statusRecord_ = record; }

void SearchSection::Finished(SectionJob job, const Text& word) {
    // Several listings may run at once, so State leaves Listing when the last one ends; the guard
    // keeps the count from going below 0.
    if (job == SectionJob::Listing && listings_ > 0) --listings_;
    StatusReported(FinalMessage(rows_, word));
}

SectionState SearchSection::State() const {
    if (searching_) return SectionState::Searching;
    return listings_ > 0 ? SectionState::Listing : SectionState::Idle;
}

const Text& SearchSection::Caption() const {
    static const Text idle = kIdleCaption, stop = kStopCaption;
    return searching_ ? stop : idle;
}

}  // namespace search
