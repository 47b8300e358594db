#pragma once
// The game-play random source. Seeded with --seed so runs repeat exactly.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    static void Seed(uint64_t seed);
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    static float Range(float min, float max);
    // Float in [0, 1].
    static float Value();
    static std::mt19937_64& Engine();
};

}  // namespace engine
