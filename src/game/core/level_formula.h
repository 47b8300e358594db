#pragma once
// The experience total that completes a level.
#include "game/core/game_settings.h"

namespace game {

// The table entry of `experienceForLevels` when `level` is one of its indexes; beyond the
// table (2 * experienceSlowdown) ^ level * baseExperience - experienceBonus, in single
// precision. A negative level reads as level 0.
float CalculateBarCapacity(const ExperienceEconomics& e, int level);

}  // namespace game
