/*
 * Draws from one engine with a fixed initial seed, so the same calls in the same order repeat the
 * same values.
 */
#include "engine/core/Random.h"

namespace vh {

std::mt19937_64& Random::engine() {
    static std::mt19937_64 e(12345);
    return e;
}

void Random::seed(std::uint64_t s) { engine().seed(s); }

int Random::range(int lo, int hi) {
    // The distribution requires lo <= hi - 1. This path uses up no random number.
    if (hi <= lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi - 1)(engine());
}

float Random::range(float lo, float hi) {
    if (hi < lo) std::swap(lo, hi);
    if (hi == lo) return lo;
    return lo + static_cast<float>(std::uniform_real_distribution<double>(0.0, 1.0)(engine())) *
                    (hi - lo);
}

float Random::value() { return range(0.0f, 1.0f); }

}  // namespace vh
