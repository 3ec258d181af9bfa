#include "base/picture_reader.h"

namespace base {

void PictureReader::Start(const Text& address, std::function<void(Bytes)> shown) {
    jobs::StartForResult(
        worker_,
        [&services = services_, address](std::stop_token stop) {
            return services.ReadUrlBytes(address, stop);
        },
        std::move(shown));
}

}  // namespace base
