/*
 * Routes changes of purse, experience, level and keys into the current player record and tells
 * listeners through events shared by all controllers. The setters for coins and experience write
 * and raise; AddCoins, TryRemoveCoins and AddExp call them and then save. StatsToZero also starts
 * a routine on the active object, which repeats the purse change on later frames.
 */
#include "game/core/game_controller.h"

#include <algorithm>

#include "engine/log.h"
#include "game/core/active_object.h"
#include "game/core/experience_counter.h"
#include "game/core/game_settings.h"
#include "game/core/instance_cache.h"
#include "game/persistence/user_db_manager.h"

namespace game {
namespace {
UserRecord* Player() { return UserDBManager::user->Current(); }
}  // namespace

// The event is a local static, built at first use, so subscribers need no controller instance and
// do not depend on the order of static initialisation.
engine::Event<const Coins&, const Coins&, engine::Vec3>& GameController::onCoinsChange() {
    static engine::Event<const Coins&, const Coins&, engine::Vec3> e;
    return e;
}
engine::Event<double>& GameController::onExpChange() {
    static engine::Event<double> e;
    return e;
}
engine::Event<float>& GameController::onProgressChange() {
    static engine::Event<float> e;
    return e;
}
engine::Event<int>& GameController::onLevelChange() {
    static engine::Event<int> e;
    return e;
}
engine::Event<const std::vector<Connector*>*>& GameController::onShowBuyRoad() {
    static engine::Event<const std::vector<Connector*>*> e;
    return e;
}
engine::Event<Connector*>& GameController::onShowUpgradeStation() {
    static engine::Event<Connector*> e;
    return e;
}

GameController* GameController::Instance() { return InstanceCache<GameController>::Get(true); }

void GameController::OnDestroy() { InstanceCache<GameController>::Forget(this); }

const Coins& GameController::GetCoins() const { return Player()->coinsCount; }

void GameController::SetCoins(const Coins& value) {
    UserRecord* u = Player();
    // Taken before the record is overwritten; a purse going from 100 to 70 reports -30.
    Coins delta = value - u->coinsCount;
    u->coinsCount = value;
    onCoinsChange().Raise(value, delta, _savedPosition);
}

double GameController::GetExp() const { return Player()->expCount; }

void GameController::SetExp(double value) {
    UserRecord* u = Player();
    u->expCount = value;
    onExpChange().Raise(value);
    // The check uses the level before the change, and it runs once, so a total that spans several
    // levels still raises the level by one per call.
    if (ExpirienceCounter && ExpirienceCounter->IsExpEnoughToLevelComplete(value)) {
        u->level = std::min(u->level + 1, GameSettings::Instance().expirienceEconomics.maxLevel);
        onLevelChange().Raise(u->level);
    }
    // Comes after the level change, so the progress is measured within the new level.
    if (ExpirienceCounter) onProgressChange().Raise(ExpirienceCounter->GetLevelProgres(value));
}

int GameController::GetKeys() const { return Player()->keyCount; }

void GameController::SetKeys(int value) {
    int current = Player()->keyCount;
    if (value > current) UserDBManager::user->AddKey(value - current);
    else if (value < current) UserDBManager::user->RemoveKey(current - value);
}

int GameController::GetLevel() const { return Player()->level; }

void GameController::AddCoins(const Coins& count, engine::Vec3 position) {
    // Stored first because SetCoins passes it to the listeners. Later purse changes without a
    // position of their own report this one again.
    _savedPosition = position;
    SetCoins(GetCoins() + count);
    Player()->Save();
}

bool GameController::TryRemoveCoins(const Coins& count) {
    // A purse equal to the price is enough and ends at 0; on refusal nothing is changed, raised or
    // saved.
    if (GetCoins() < count) return false;
    SetCoins(GetCoins() - count);
    Player()->Save();
    return true;
}

void GameController::AddExp(double count) {
    SetExp(GetExp() + count);
    Player()->Save();
}

void GameController::ShowBuyRoadWidget(const std::vector<Connector*>* connectors) {
    onShowBuyRoad().Raise(connectors);
}

void GameController::ShowUpgradePointWidget(Connector* connector) {
    onShowUpgradeStation().Raise(connector);
}

namespace {
// The purse is taken by value because the routine outlives the call that started it. The
// controller may be gone after a frame, so its pointer is compared with the current instance
// before it is used.
engine::Routine SetPurseTwiceMore(GameController* gc, Coins purse) {
    co_await engine::NextFrame{};
    if (GameController::Instance() == gc) gc->SetCoins(purse);
    co_await engine::NextFrame{};
    if (GameController::Instance() == gc) gc->SetCoins(purse);
}
}  // namespace

void GameController::StatsToZero() {
    Coins purse(GameSettings::Instance().newGamePlusCoins);
    SetCoins(purse);
    SetExp(0);
    SetKeys(0);
    ActiveObject* host = ActiveObject::Instance();
    // Without a host the values are already reset; just the two repeats are lost.
    if (!host) {
        engine::Log::Error("ActiveObject is null");
        return;
    }
    host->StartRoutine(SetPurseTwiceMore(this, purse));
}

}  // namespace game
