#pragma once
// The sink through which `search` and `list` run the real workers: each row is printed
// as it is found (tab-separated or one JSON object a line), status texts go to stderr,
// the final message is the last line. Output is UTF-8.
#include <iosfwd>
#include <mutex>

#include "search/worker_sink.h"

namespace cli {

class RowPrinter final : public search::WorkerSink {
public:
    // word: what CurrentWord() answers (the command line has no search box to edit).
    RowPrinter(std::ostream& out, std::ostream& err, Text word, bool json);

    void SetSearchCaption(const Text& caption) override;
    void ClearRows() override;
    void SetStatus(const Text& status) override;
    void AppendRow(const search::ResultRow& row) override;
    Text CurrentWord() override;
    void ShowFinalMessage() override;

private:
    std::mutex mutex_;
    std::ostream& out_;
    std::ostream& err_;
    const Text word_;
    const bool json_;
    int rows_ = 0;
};

// A JSON string literal (quotes included) of UTF-8 text.
std::string JsonString(std::string_view utf8);

}  // namespace cli
