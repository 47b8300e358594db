#pragma once
// A borough-like test outline: a ragged star of `n` corners around `centre`, each at a
// random distance in [minRadius, maxRadius) drawn from `seed`, so it has many reflex corners.
#include <random>
#include <vector>

#include "engine/math.h"

namespace platformtest {

inline std::vector<engine::Vec2> RaggedOutline(unsigned seed, int n, engine::Vec2 centre, float minRadius,
                                               float maxRadius) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> radius(minRadius, maxRadius);
    std::vector<engine::Vec2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        float r = radius(rng);
        pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return pts;
}

}  // namespace platformtest
