/*
 * Judges an address by its scheme prefix alone.
 */
#include "base/system_services.h"

namespace base {

bool IsBrowsableAddress(const Text& address) {
    const Text lower = extract::AsciiLower(address.substr(0, 8));
    for (const char* scheme : {"http://", "https://"}) {
        const Text prefix = scheme;
        if (lower.compare(0, prefix.size(), prefix) == 0 && address.size() > prefix.size())
            return true;
    }
    return false;
}

}  // namespace base
