/*
 * Settles a soak's count and seed: each is read from the environment through EnvironmentNumber,
 * with a default standing in, and the description then tells where the count came from.
 */
#include "SoakSettings.h"

#include <cstdlib>
#include <string_view>

#include "Sanitizer.h"

namespace reliability {

std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    std::uint64_t value = 0;
    for (const char c : std::string_view(text)) {
        // One other character discards the whole text: 12k, -5 or a leading space give the
        // fallback, not a partial number.
        if (c < '0' || c > '9') {
            return fallback;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

SoakLength ChooseSoakLength(const char* countVariable, std::uint64_t releaseCount,
                            std::uint64_t sanitizerCount, std::uint64_t defaultSeed) {
    SoakLength length;
    const std::uint64_t buildDefault = SanitizerBuild() ? sanitizerCount : releaseCount;
    length.count = EnvironmentNumber(countVariable, buildDefault);
    length.seed = EnvironmentNumber("MIRBO_SOAK_SEED", defaultSeed);
    // A variable that is set but unreadable, or that repeats the default, leaves the count at
    // buildDefault, so the description then names the build instead.
    if (std::getenv(countVariable) != nullptr && length.count != buildDefault) {
        length.description = std::string("length set by ") + countVariable;
    } else if (SanitizerBuild()) {
        length.description = "sanitizer build: scaled down from " + std::to_string(releaseCount) +
                             " (set " + countVariable + " for more)";
    } else {
        length.description = std::string("release default (set ") + countVariable + " for more)";
    }
    return length;
}

}  // namespace reliability
