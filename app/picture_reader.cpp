/*
 * Hands worker_ a job that reads an address's bytes, with the callback for the result.
 */
#include "app/picture_reader.h"

namespace app {

void PictureReader::Start(const Text& address, std::function<void(Bytes)> shown) {
    // The job copies the address but only refers to the platform, which must outlive it.
    jobs::StartForResult(
        worker_, [&platform = platform_, address](std::stop_token stop) { return platform.ReadUrlBytes(address, stop); },
        std::move(shown));
}

}  // namespace app
