#pragma once

#include <cstdint>
#include <random>

namespace reliability {

// Seeded random choices that come out the same with every standard library: built only on the
// raw output of the 64-bit Mersenne Twister, which the standard fixes.
class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t seed) : FEngine(seed) {}

    std::uint64_t Next() { return FEngine(); }
    // Uniform in [0, count); count > 0.
    std::uint64_t Below(std::uint64_t count);
    // Uniform in [low, high].
    std::int64_t Between(std::int64_t low, std::int64_t high);
    // Uniform in [0, 1).
    double Unit();
    double Real(double low, double high) { return low + (high - low) * Unit(); }
    bool Chance(double probability) { return Unit() < probability; }

    template <class T, std::size_t N>
    const T& Pick(const T (&items)[N]) {
        return items[Below(N)];
    }

  private:
    std::mt19937_64 FEngine;
};

}  // namespace reliability
