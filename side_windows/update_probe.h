#pragma once
// UpdateProbe: the update window's connection test on a jobs::Worker. A new check
// supersedes the one still running without waiting for it.
#include <functional>

#include "extract/text.h"
#include "jobs/worker.h"

namespace side_windows {

class UpdateProbe final {
public:
    // Tests the probe address; done(connected) on the worker's thread.
    void Start(const Text& probeAddress, std::function<void(bool)> done);
    bool Running() const { return worker_.Running(); }

private:
    jobs::Worker worker_;
};

}  // namespace side_windows
