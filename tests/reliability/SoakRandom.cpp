/*
 * Turns raw engine output into evenly spread integers and fractions; Between builds on Below.
 */
#include "SoakRandom.h"

namespace reliability {

std::uint64_t SoakRandom::Below(std::uint64_t count) {
    // Rejection keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % count;
    std::uint64_t value = Next();
    while (value >= limit) {
        value = Next();
    }
    return value % count;
}

std::int64_t SoakRandom::Between(std::int64_t low, std::int64_t high) {
    const auto span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    // All 2^64 values are wanted here, and span + 1 would wrap to 0, which Below cannot divide by.
    if (span == UINT64_MAX) {
        return static_cast<std::int64_t>(Next());
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + Below(span + 1));
}

double SoakRandom::Unit() {
    // 53 bits fit a double exactly, so 1 is never reached.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

}  // namespace reliability
