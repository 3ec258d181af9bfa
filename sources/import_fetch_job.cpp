/*
 * Loads and reads an import on the worker, then passes the result to the caller's report.
 */
#include "sources/import_fetch_job.h"

namespace sources {

void ImportFetchJob::Start(std::string address, ImportReportTo report) {
    jobs::StartForResult(
        worker_,
        [address = std::move(address)](std::stop_token stop) {
            return LoadAndReadImport(address, stop);
        },
        std::move(report));
}

}  // namespace sources
