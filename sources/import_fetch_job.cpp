#include "sources/import_fetch_job.h"

namespace sources {

void ImportFetchJob::Start(std::string address, ImportReportTo report) {
    worker_.Start([address = std::move(address), report = std::move(report)](std::stop_token stop) {
        auto loaded = LoadAndReadImport(address, stop);
        if (!stop.stop_requested()) report(std::move(loaded));
    });
}

}  // namespace sources
