#pragma once
// A window's picture read: base::PictureReader held with its report door, the bytes shown
// on the window's thread. Each read supersedes the one still running, so the picture last
// asked for is the one shown, and the window never waits for a picture host.
#include <functional>
#include <utility>

#include "base/picture_reader.h"
#include "widgets/window_job.h"

namespace widgets {

using PictureJob = WindowJob<base::PictureReader>;

// Reads address on job's worker; shown(bytes) runs on the window's thread once read.
inline void StartPictureRead(PictureJob& job, const Text& address,
                             std::function<void(const Bytes&)> shown) {
    job->Start(address, [post = job.Open(), shown = std::move(shown)](Bytes picture) {
        post([shown, picture = std::move(picture)] { shown(picture); });
    });
}

}  // namespace widgets
