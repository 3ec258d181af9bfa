#pragma once
// PictureReader: reads one picture (a preview, an advert) through the system services on a
// jobs::Worker and hands its bytes on. A new read supersedes the one still running: its
// transfer is aborted and its bytes are never handed on, and the caller does not wait.
#include <functional>

#include "base/system_services.h"
#include "jobs/worker.h"

namespace base {

class PictureReader final {
public:
    explicit PictureReader(SystemServices& services) : services_(services) {}

    // shown(bytes) on the worker's thread once read (empty bytes: unreadable); the caller
    // carries it to where the picture is shown.
    void Start(const Text& address, std::function<void(Bytes)> shown);
    void Stop() { worker_.Stop(); }

private:
    SystemServices& services_;
    jobs::Worker worker_;
};

}  // namespace base
