/*
 * Runs the connection test on the worker and hands its outcome to the caller's callback.
 */
#include "windows/update_probe.h"

#include "app/url_read.h"

namespace windows {

void UpdateProbe::Start(const Text& probeAddress, std::function<void(bool)> done) {
    jobs::StartForResult(
        worker_,
        [probeAddress](std::stop_token stop) {
            return app::ProbeConnection(probeAddress, app::kProbeTimeoutSeconds, {}, stop);
        },
        std::move(done));
}

}  // namespace windows
