// lizhou-cli check [--word WORD] [--json]: every source asked once by the search itself (its
// order, encodings, pauses and time limit), one verdict a source.
#include <iostream>
#include <map>
#include <memory>
#include <mutex>

#include "base/settings.h"
#include "cli/commands.h"
#include "cli/row_printer.h"
#include "extract/gbk_literal.h"
#include "search/search_worker.h"
#include "search/source_check.h"
#include "web/encoding.h"

namespace cli {

namespace {

// Tabs and line breaks of a source's message would break the line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

// Prints a line per source record as the search leaves it; rows and texts stay unshown.
class VerdictPrinter final : public search::WorkerSink {
public:
    explicit VerdictPrinter(bool json) : json_(json) {}

    void SetSearching(bool) override {}
    void ClearRows() override {}
    void SetStatus(const Text&) override {}
    void AppendRow(const search::ResultRow&) override {}
    void ShowFinalMessage(const Text&) override {}
    void SiteDone(const search::SiteRecord& record) override {
        const search::Verdict verdict = search::Judge(record);
        std::lock_guard lock(mutex_);
        anyOk_ = anyOk_ || verdict == search::Verdict::Ok;
        // API sources answer in any order: a line waits for the sources before it.
        waiting_[record.order] = Line(record, std::string(search::VerdictName(verdict)));
        for (auto next = waiting_.begin(); next != waiting_.end() && next->first == printed_;
             next = waiting_.erase(next), ++printed_)
            std::cout << next->second << std::endl;
    }

    // Whatever still waits (a source the search never got to), in order.
    void Flush() {
        std::lock_guard lock(mutex_);
        for (const auto& [order, line] : waiting_) std::cout << line << std::endl;
        waiting_.clear();
    }

    bool AnyOk() {
        std::lock_guard lock(mutex_);
        return anyOk_;
    }

private:
    std::string Line(const search::SiteRecord& record, const std::string& verdict) const {
        if (json_) {
            std::string line = SiteRecordJson(record);
            line.pop_back();  // the closing brace
            return line + ", \"verdict\": " + JsonString(verdict) + "}";
        }
        const std::string status = record.status > 0
                                       ? std::to_string(record.status)
                                       : std::string(web::FailureName(record.failure));
        std::string line = web::TextToUtf8(record.site) + '\t' + status + '\t' +
                           std::to_string(record.rows) + '\t' + std::to_string(record.ms) + '\t' +
                           verdict;
        // What a refusing source said, as a sixth field.
        if (!record.message.empty()) line += '\t' + OneLine(web::TextToUtf8(record.message));
        return line;
    }

    std::mutex mutex_;
    const bool json_;
    bool anyOk_ = false;
    std::map<int, std::string> waiting_;  // lines by search order, not yet printed
    int printed_ = 0;                     // the search order of the next line to print
};

}  // namespace

int Check(const Context& context, const Args& args) {
    bool json = false;
    Text word = "的"_gbk;  // in most titles, so a working source answers with rows
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--json") {
            json = true;
        } else if (args[i] == "--word" && i + 1 < args.size()) {
            word = web::Utf8ToText(args[++i]);
        } else {
            std::cerr << "usage: lizhou-cli [--settings FILE] check [--word WORD] [--json]\n";
            return 2;
        }
    }
    const auto settings = base::Settings::Load(context.settingsFile);
    auto printer = std::make_shared<VerdictPrinter>(json);
    auto sources = search::LoadSourceSettings(settings);
    if (!search::AnySourceOn(settings.siteRoots, sources)) {
        std::cerr << "no source is on\n";
        return 1;
    }
    search::SearchWorker worker;
    worker.Start({settings.siteRoots, std::move(sources), word}, search::ReportDirectly(printer));
    worker.Join();
    printer->Flush();
    return printer->AnyOk() ? 0 : 1;
}

}  // namespace cli
