#pragma once
// A WorkerSink that writes down every call in order, numbering rows by their place in
// the list as the window does; the sites' records are kept apart. A test may react to an
// event on the worker's thread.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "extract/gbk_literal.h"
#include "search/worker_sink.h"

namespace testsites {

class RecordingSink final : public search::WorkerSink {
public:
    // Runs on the worker's thread right after an event is written down.
    std::function<void(const std::string& event)> onEvent;

    // Written as the caption the search button then shows.
    void SetSearching(bool searching) override {
        Record("caption " + Text(searching ? "停止搜索"_gbk : "搜全网"_gbk));
    }
    void ClearRows() override {
        {
            std::lock_guard lock(mutex_);
            rows_ = 0;
        }
        Record("clear");
    }
    void SetStatus(const Text& status) override { Record("status " + status); }
    void AppendRow(const search::ResultRow& row) override {
        int position;
        {
            std::lock_guard lock(mutex_);
            position = ++rows_;
        }
        Record("row " + std::to_string(position) + "|" + row.title + "|" + row.site + "|" +
               row.address + "|" + row.category + "|" + row.updated);
    }
    void SiteDone(const search::SiteRecord& record) override {
        std::lock_guard lock(mutex_);
        records_.push_back(record);
    }
    void ShowFinalMessage(const Text& word) override {
        Text message;
        {
            std::lock_guard lock(mutex_);
            message = search::FinalMessage(rows_, word);
        }
        Record("final " + message);
    }

    std::vector<std::string> Events() const {
        std::lock_guard lock(mutex_);
        return events_;
    }
    std::vector<search::SiteRecord> Records() const {
        std::lock_guard lock(mutex_);
        return records_;
    }
    // Waits until an event equal to `event` has been written down.
    template <typename Duration>
    bool WaitForEvent(const std::string& event, Duration timeout) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, timeout, [&] {
            for (const auto& seen : events_)
                if (seen == event) return true;
            return false;
        });
    }

private:
    void Record(const std::string& event) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(event);
        }
        changed_.notify_all();
        if (onEvent) onEvent(event);
    }

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
    std::vector<search::SiteRecord> records_;
    int rows_ = 0;
};

}  // namespace testsites
