#include "app/version.h"

namespace app {
const char kOwnVersionTag[] = "v1.6";
const char kTitleText[] = "栗舟 v1.6.1";
}  // namespace app
