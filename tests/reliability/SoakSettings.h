#pragma once

#include <cstdint>
#include <string>

namespace reliability {

// The seed every soak starts from unless MIRBO_SOAK_SEED gives another.
inline constexpr std::uint64_t kDefaultSoakSeed = 20120620;

// A whole number from the environment variable `name`, or `fallback` when it is unset or not a
// plain decimal number.
std::uint64_t EnvironmentNumber(const char* name, std::uint64_t fallback);

// How long a soak runs and from which seed: the defaults of this build, or what the environment
// asks for. `description` says which, for the test output.
struct SoakLength {
    std::uint64_t count = 0;
    std::uint64_t seed = 0;
    std::string description;
};

// `releaseCount` in a release build, `sanitizerCount` in a sanitizer build; the environment
// variable `countVariable` overrides either, MIRBO_SOAK_SEED overrides the seed.
SoakLength ChooseSoakLength(const char* countVariable, std::uint64_t releaseCount,
                            std::uint64_t sanitizerCount, std::uint64_t defaultSeed);

}  // namespace reliability
