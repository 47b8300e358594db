/*
 * Reads the experience that fills a level's bar from the table or computes it: with an empty table
 * and default settings, level 1 gives 1.9884 * 1013 - 1490, about 524.
 */
#include "game/core/level_formula.h"

#include <cmath>

namespace game {

float CalculateBarCapacity(const ExperienceEconomics& e, int level) {
    if (level < 0) level = 0;
    const auto& table = e.experienceForLevels;
    if (static_cast<size_t>(level) < table.size()) return table[static_cast<size_t>(level)];
    const float base = 2.0f * e.experienceSlowdown;
    const float power = std::pow(base, static_cast<float>(level));
    return power * static_cast<float>(e.baseExperience) - static_cast<float>(e.experienceBonus);
}

}  // namespace game
