/*
 * Runs the connection test on the worker, with the address copied into the task because the
 * caller's reference may not last as long.
 */
#include "side_windows/update_probe.h"

#include "base/url_read.h"

namespace side_windows {

void UpdateProbe::Start(const Text& probeAddress, std::function<void(bool)> done) {
    jobs::StartForResult(
        worker_,
        [probeAddress](std::stop_token stop) {
            return base::ProbeConnection(probeAddress, base::kProbeTimeoutSeconds, {}, stop);
        },
        std::move(done));
}

}  // namespace side_windows
