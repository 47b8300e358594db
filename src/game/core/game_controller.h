#pragma once
// The player's purse, experience, level and keys. The values live in the player record;
// the controller changes them, raises the events and saves the record.
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "game/core/coins.h"
#include "game/core/upgrade_cost_calculator.h"

namespace game {

class Connector;
class Map;
class TrainsParent;
class ExperienceCounter;

class GameController : public engine::ComponentT<GameController> {
public:
    // (new total, delta, map position of the change)
    static engine::Event<const Coins&, const Coins&, engine::Vec3>& onCoinsChange();
    static engine::Event<double>& onExpChange();
    static engine::Event<float>& onProgressChange();
    static engine::Event<int>& onLevelChange();
    // A road to price (none hides the price tag).
    static engine::Event<const std::vector<Connector*>*>& onShowBuyRoad();
    static engine::Event<Connector*>& onShowUpgradeStation();

    std::vector<Coins> roadPrices;
    game::Map* map = nullptr;
    game::UpgradeCostCalculator UpgradeCostCalculator;
    game::TrainsParent* TrainsParent = nullptr;
    ExperienceCounter* ExpirienceCounter = nullptr;

    // The first controller in the loaded scenes, inactive ones included; cached.
    static GameController* Instance();

    // The purse. Setting it raises onCoinsChange but does not save.
    const Coins& GetCoins() const;
    void SetCoins(const Coins& value);
    // Experience. Setting it may complete one level; it does not save.
    double GetExp() const;
    void SetExp(double value);
    int GetKeys() const;
    // Adds or removes the difference through the player table, which saves.
    void SetKeys(int value);
    int GetLevel() const;

    void AddCoins(const Coins& count, engine::Vec3 position);
    bool TryRemoveCoins(const Coins& count);
    void AddExp(double count);
    void ShowBuyRoadWidget(const std::vector<Connector*>* connectors);
    void ShowUpgradePointWidget(Connector* connector);
    // The purse, experience and keys of a new game; the purse is set again on each of
    // the next two frames so displays rebuilt in between show it.
    void StatsToZero();

    engine::Vec3 savedPosition() const { return _savedPosition; }

    void OnDestroy() override;
    void RemapReferences(const engine::CloneMap& m) override { ExpirienceCounter = m.Map(ExpirienceCounter); }

private:
    engine::Vec3 _savedPosition;
};

}  // namespace game
