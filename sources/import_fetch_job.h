#pragma once
// Reading an import (a file, or an http(s) address) off the window's thread, and cutting
// it into entries there too, so a large list never holds the window. Qt-free; what was
// read (or why nothing was) comes back through the caller's report path.
#include <functional>
#include <string>

#include "jobs/worker.h"
#include "sources/source_import.h"

namespace sources {

using ImportReportTo = std::function<void(ImportLoaded)>;

class ImportFetchJob final {
public:
    // A fetch still running is stopped first.
    void Start(std::string address, ImportReportTo report);
    void Stop() { worker_.Stop(); }
    bool Running() const { return worker_.Running(); }

private:
    jobs::Worker worker_;  // last member: stopped and joined before the rest goes
};

}  // namespace sources
