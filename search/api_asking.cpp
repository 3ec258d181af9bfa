/*
 * Asks collection-API sources for a word, one source over several pages or many sources in
 * parallel. AskApiSource fetches and reads the pages of one source in turn and joins their rows
 * into one answer. ApiBatch runs it on a pool of workers that draw source indexes from a shared
 * counter and queue their answers under a mutex; TakeEach hands these to the caller as they
 * finish. A stop of the job is passed on to the pool's own stop source, which the destructor also
 * uses.
 */
#include "search/api_asking.h"

#include <algorithm>
#include <string>

#include "extract/gbk_literal.h"
#include "search/api_listing.h"

namespace search {

namespace {

ApiPage AskPage(const Text& url, const Text& sourceName, std::stop_token stop,
                const ApiAsking& asking) {
    web::PageRequest request;
    request.url = url;
    request.timeoutSeconds = asking.timeoutSeconds;
    request.stop = stop;
    return FetchRecordedAnswer(request, sourceName);
}

// Both halves must hold: the transfer was complete with a status from 1 to 399, and the body was
// read as a listing that is no refusal.
bool Usable(const SiteRecord& record, const ApiListing& listing) {
    return record.status > 0 && record.status < 400 && !record.incomplete && listing.readable &&
           !listing.refused;
}

}  // namespace

ApiAnswer AskApiSource(const ApiSource& source, const Text& word, std::stop_token stop,
                       const ApiAsking& usual) {
    ApiAsking asking = usual;
    // A source's own timeout, when not zero, replaces the usual one for each of its pages.
    if (source.quickTimeoutSeconds) asking.timeoutSeconds = source.quickTimeoutSeconds;
    const Text first = ApiSearchAddress(source, word);
    ApiPage fetched = AskPage(first, source.name, stop, asking);
    ApiListing listing = ReadApiListing(source, fetched.page);
    // Only the rows are moved out of listing; its flags and page count are still read below.
    ApiAnswer answer{std::move(listing.rows), std::move(fetched.record)};
    answer.record.unreadable = !listing.readable;
    answer.record.unreadableWhy = listing.unreadableWhy;
    answer.record.refused = listing.refused;
    answer.record.message = listing.message;
    const int pages = std::min(listing.pageCount, asking.maxPages);
    // The page count comes from the first answer alone, capped by maxPages. An unusable first page
    // means no further requests.
    for (int page = 2; page <= pages && Usable(answer.record, listing) && !stop.stop_requested();
         ++page) {
        ApiPage next = AskPage(first + "&pg=" + std::to_string(page), source.name, stop, asking);
        const ApiListing more = ReadApiListing(source, next.page);
        // Added before the check, so the time spent on a failed page counts as well.
        answer.record.ms += next.record.ms;
        // A later page that fails ends the paging but keeps the rows so far, and the record still
        // describes the first page.
        if (!Usable(next.record, more)) break;
        answer.rows.insert(answer.rows.end(), more.rows.begin(), more.rows.end());
    }
    answer.record.rows = static_cast<int>(answer.rows.size());
    return answer;
}

// If the job has already stopped, the callback runs while jobStopped_ is being built, so poolStop_
// must be declared before it. The workers start in the body, once all members exist.
ApiBatch::ApiBatch(std::vector<ApiSource> sources, Text word, std::stop_token stop,
                   ApiAsking asking, int parallel)
    : sources_(std::move(sources)),
      word_(std::move(word)),
      stop_(stop),
      asking_(asking),
      jobStopped_(stop, [this] { poolStop_.request_stop(); }) {
    // At least one worker, but no more than there are sources: 0 in parallel with 3 sources gives
    // 1, 8 gives 3, and no sources give none.
    const std::size_t threads =
        std::min<std::size_t>(static_cast<std::size_t>(std::max(parallel, 1)), sources_.size());
    for (std::size_t i = 0; i < threads; ++i) pool_.emplace_back([this] { Ask(); });
}

ApiBatch::~ApiBatch() { poolStop_.request_stop(); }

void ApiBatch::Ask() {
    const std::stop_token poolToken = poolStop_.get_token();
    for (std::size_t k; !poolToken.stop_requested() && (k = next_++) < sources_.size();) {
        ApiAnswer answer = AskApiSource(sources_[k], word_, poolToken, asking_);
        {
            std::lock_guard lock(mutex_);
            // The index travels with the answer because sources finish in any order.
            answers_.emplace_back(k, std::move(answer));
        }
        ready_.notify_one();
    }
}

// Call it once per batch: each source yields one answer at most, so a second call would wait for
// answers that do not come.
bool ApiBatch::TakeEach(const ApiAnswered& answered) {
    for (std::size_t taken = 0; taken < sources_.size(); ++taken) {
        std::unique_lock lock(mutex_);
        // A stopped worker may leave without an answer, so the wait also ends on stop_. Answers
        // already queued are still handed over after a stop.
        if (!ready_.wait(lock, stop_, [this] { return !answers_.empty(); })) return false;
        auto [index, answer] = std::move(answers_.front());
        answers_.pop_front();
        // The callback runs unlocked, so a slow one does not hold up workers that are queueing
        // answers.
        lock.unlock();
        if (!answered(index, std::move(answer))) return false;
    }
    return true;
}

Text ApiLoadingText(const std::vector<Text>& names) {
    constexpr std::size_t kNamesShown = 3;
    Text text;
    for (std::size_t i = 0; i < std::min(names.size(), kNamesShown); ++i)
        text += (i ? "、"_gbk : Text()) + names[i];
    // The number is that of all names, not of those left out: five names show three and then the
    // count 5.
    if (names.size() > kNamesShown) text += "等"_gbk + std::to_string(names.size()) + "个来源"_gbk;
    return text + "正在加载中..."_gbk;
}

}  // namespace search
