/*
 * Settles at compile time whether AddressSanitizer is on, from its predefined macro or else the
 * compiler's feature test, and lets both functions answer from that one result.
 */
#include "Sanitizer.h"

#if defined(__SANITIZE_ADDRESS__)
#define MIRBO_RELIABILITY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRBO_RELIABILITY_ASAN 1
#endif
#endif

#ifdef MIRBO_RELIABILITY_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace reliability {

bool SanitizerBuild() {
#ifdef MIRBO_RELIABILITY_ASAN
    return true;
#else
    return false;
#endif
}

bool LeakSanitizerFindsLostMemory() {
#ifdef MIRBO_RELIABILITY_ASAN
    // The recoverable check leaves the process running, so it can be repeated.
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

}  // namespace reliability
