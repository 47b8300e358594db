/*
 * Places an experience total between the bounds of the player's level, taken from the level
 * formula and the settings. The first progress computation raises onInit, which lets the setter
 * component rewrite the stored total once per record.
 */
#include "game/core/experience_counter.h"

#include "game/core/game_settings.h"
#include "game/core/level_formula.h"
#include "game/persistence/user_db_manager.h"

namespace game {

float ExperienceCounter::CalculateBarCapacity(int level) const {
    return game::CalculateBarCapacity(GameSettings::Instance().expirienceEconomics, level);
}

bool ExperienceCounter::IsExpEnoughToLevelComplete(double v) const {
    return v >= CalculateBarCapacity(UserDBManager::user->Current()->level);
}

float ExperienceCounter::GetLevelProgres(double v) {
    if (!_inited) {
        // Set before raising, so a listener that asks for progress does not raise the event again.
        _inited = true;
        onInit.Raise();
    }
    int level = UserDBManager::user->Current()->level;
    // A level starts where the previous one is completed; level 1 starts at 0. With capacities of
    // 100 for level 2 and 250 for level 3, a total of 175 at level 3 gives 75 / 150 = 0.5.
    float lower = level >= 2 ? CalculateBarCapacity(level - 1) : 0.f;
    float upper = level >= 2 ? CalculateBarCapacity(level) : CalculateBarCapacity(1);
    exp = static_cast<float>(v);
    expToCurrentLevel = exp - lower;
    expToCompleteLevel = upper - lower;
    return (static_cast<float>(v) - lower) / (upper - lower);
}

void ExperienceCounter::NewGameClear() {
    UserRecord* u = UserDBManager::user->Current();
    const auto& table = GameSettings::Instance().expirienceEconomics.experienceForLevels;
    u->expToActualLevel = 0;
    u->expToCompleteActualLevel = table.size() > 1 ? table[1] : 0.f;
    u->playTime = 0;
    u->level = 1;
    u->Save();
}

void ExpToCurrentLevelSetter::Awake() {
    if (ExpirienceCounter) ExpirienceCounter->onInit.Add(this, [this] { OnInit(); });
}

void ExpToCurrentLevelSetter::OnDestroy() {
    if (ExpirienceCounter) ExpirienceCounter->onInit.Remove(this);
}

void ExpToCurrentLevelSetter::OnInit() {
    UserRecord* u = UserDBManager::user->Current();
    if (u->expRecalculated) return;
    int level = u->level;
    double exp = level >= 1 ? ExpirienceCounter->CalculateBarCapacity(level - 1) : 0.0;
    // The total becomes the lowest one that belongs to the stored level, so progress inside that
    // level is dropped.
    u->expCount = exp > 0 ? exp : 0.0;
    u->expRecalculated = true;
    u->Save();
}

}  // namespace game
