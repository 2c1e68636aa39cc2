#pragma once
// The one random source of the game, seedable so that headless runs repeat.
#include <cstdint>
#include <random>

namespace vh {

class Random {
public:
    static void seed(std::uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float range(float min, float max);
    static float value();  // [0, 1]

private:
    static std::mt19937_64& engine();
};

}  // namespace vh
