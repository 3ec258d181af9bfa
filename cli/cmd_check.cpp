// lizhou-cli check [--word WORD] [--json]: every source asked once by the search itself (its
// order, encodings, pauses and time limit), one verdict a source.
#include <iostream>
#include <memory>
#include <mutex>

#include "app/settings.h"
#include "cli/commands.h"
#include "cli/row_printer.h"
#include "extract/gbk_literal.h"
#include "search/search_worker.h"
#include "search/source_check.h"
#include "web/encoding.h"

namespace cli {

namespace {

// Prints a line per source record as the search leaves it; rows and texts stay unshown.
class VerdictPrinter final : public search::WorkerSink {
public:
    explicit VerdictPrinter(bool json) : json_(json) {}

    void SetSearchCaption(const Text&) override {}
    void ClearRows() override {}
    void SetStatus(const Text&) override {}
    void AppendRow(const search::ResultRow&) override {}
    void ShowFinalMessage(const Text&) override {}
    void SiteDone(const search::SiteRecord& record) override {
        const search::Verdict verdict = search::Judge(record);
        const std::string name(search::VerdictName(verdict));
        std::lock_guard lock(mutex_);
        anyOk_ = anyOk_ || verdict == search::Verdict::Ok;
        if (json_) {
            std::string line = SiteRecordJson(record);
            line.pop_back();  // the closing brace
            std::cout << line << ", \"verdict\": " << JsonString(name) << "}" << std::endl;
            return;
        }
        const std::string status =
            record.status > 0 ? std::to_string(record.status) : std::string(web::FailureName(record.failure));
        std::cout << web::TextToUtf8(record.site) << '\t' << status << '\t' << record.rows << '\t' << record.ms
                  << '\t' << name << std::endl;
    }

    bool AnyOk() {
        std::lock_guard lock(mutex_);
        return anyOk_;
    }

private:
    std::mutex mutex_;
    const bool json_;
    bool anyOk_ = false;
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
    const auto settings = app::Settings::Load(context.settingsFile);
    auto printer = std::make_shared<VerdictPrinter>(json);
    auto sources = search::LoadSourceSettings(settings);
    if (!search::AnySourceOn(settings.siteRoots, sources)) {
        std::cerr << "no source is on\n";
        return 1;
    }
    search::SearchWorker worker(settings.siteRoots, std::move(sources));
    worker.Start(search::ReportDirectly(printer), std::make_shared<search::SearchWord>(word));
    worker.Join();
    return printer->AnyOk() ? 0 : 1;
}

}  // namespace cli
