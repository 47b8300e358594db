/*
 * Integer and float draws advance one shared generator, so a run repeats given the same seed and
 * the same order of calls.
 */
#include "engine/random.h"

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 gen(20261223u);
    return gen;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    // Returns before drawing, so an empty range leaves the generator's sequence unmoved.
    if (maxExclusive <= minInclusive) return minInclusive;
    // This distribution includes its upper bound, hence the minus one: Range(0, 6) gives 0 to 5.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(Gen());
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(Gen());
}

float Random::Value() { return Range(0.f, 1.f); }
std::mt19937_64& Random::Engine() { return Gen(); }

}  // namespace engine
