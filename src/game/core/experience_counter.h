#pragma once
// Turns the experience total into progress within the player's level.
#include "engine/component.h"
#include "engine/event.h"

namespace game {

class ExperienceCounter : public engine::ComponentT<ExperienceCounter> {
public:
    float exp = 0;
    float expToCurrentLevel = 0;
    float expToCompleteLevel = 0;
    engine::Event<> onInit;  // raised once, at the first progress computation

    // The experience total that completes `level`.
    float CalculateBarCapacity(int level) const;
    bool IsExpEnoughToLevelComplete(double exp) const;
    // (exp - lower) / (upper - lower) within the player's level; not clamped.
    float GetLevelProgres(double exp);
    void NewGameClear();

    bool inited() const { return _inited; }

private:
    bool _inited = false;
};

// Brings saves made before the level table changed into line with it.
class ExpToCurrentLevelSetter : public engine::ComponentT<ExpToCurrentLevelSetter> {
public:
    explicit ExpToCurrentLevelSetter(ExperienceCounter* counter = nullptr) : ExpirienceCounter(counter) {}
    ExperienceCounter* ExpirienceCounter = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override { ExpirienceCounter = m.Map(ExpirienceCounter); }

private:
    void OnInit();
};

}  // namespace game
