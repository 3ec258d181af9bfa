#pragma once
// Plain GET reads behind the platform's ReadUrlBytes and ConnectionTest.
#include <functional>
#include <stop_token>

#include "extract/text.h"

namespace app {

inline constexpr int kPictureReadTimeoutSeconds = 15;
inline constexpr int kProbeTimeoutSeconds = 10;

// The body of a GET answered with a 2xx status; empty bytes otherwise (an error page is
// no picture). keepAlive runs while the transfer waits; a stop aborts it.
Bytes ReadUrlBytes(const Text& address, int timeoutSeconds,
                   const std::function<void()>& keepAlive = {}, std::stop_token stop = {});

// True when the probe page answers with any status below 400. A stop aborts the probe
// (false), so a worker running it can be ended at once.
bool ProbeConnection(const Text& probeAddress, int timeoutSeconds,
                     const std::function<void()>& keepAlive = {}, std::stop_token stop = {});

}  // namespace app
