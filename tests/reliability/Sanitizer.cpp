#include "Sanitizer.h"

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define MIRBO_RELIABILITY_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MIRBO_RELIABILITY_ASAN 1
#endif
#endif

#ifdef MIRBO_RELIABILITY_ASAN
#include <dlfcn.h>
#include <link.h>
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
    return __lsan_do_recoverable_leak_check() != 0;
#else
    return false;
#endif
}

void KeepLoadedLibrariesUntilExit() {
#ifdef MIRBO_RELIABILITY_ASAN
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void*) {
            if (library->dlpi_name != nullptr && library->dlpi_name[0] != '\0') {
                // Not a new load: only marks the loaded library as never to be unloaded.
                dlopen(library->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}

}  // namespace reliability
