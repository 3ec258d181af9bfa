#include "app/version.h"

namespace app {
const char kOwnVersionTag[] = "v1.6";
}  // namespace app
