#pragma once
// Named pools of ready copies of scene objects. Objects that appear and vanish often
// (one-shot effects) are taken from a pool switched off, placed and activated by the
// caller, and returned instead of destroyed.
//
//   GamePoolManager::CreatePool("Effects");
//   int id = GamePoolManager::AddTemplateToPool("Effects", burstTemplate, 4, {});
//   GameObject* burst = GamePoolManager::TakeFromPool("Effects", id);
//   burst->SetPosition(where);
//   GamePoolManager::ActivatePooledWithEffects(burst, {}, false);
//   ...
//   GamePoolManager::ReturnToPool(burst, true);
//
// Every pool lives under one root object, "GamePoolHolder", out of view; the pools go
// when that root goes (the end of its scene) or when cleared.
#include <any>
#include <map>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "game/pool/game_pool.h"

namespace engine {
class GameObject;
}

namespace game {

// On the root of all pools: when it goes, the pools are forgotten.
class GamePoolHolder : public engine::ComponentT<GamePoolHolder> {
public:
    void OnDestroy() override;
};

class GamePoolManager {
public:
    static constexpr engine::Vec3 _defaultPosition{-60, 0, 0};
    using PoolMap = std::map<std::string, std::unique_ptr<GamePool>>;

    // The pools; null before the first CreatePool.
    static PoolMap* GamePoolDict();
    static engine::GameObject* PoolHolder();

    static void CreatePool(const std::string& iPoolName);
    // The template's id in the pool, with iCount idle copies made; -1 when the pool
    // does not exist or the template is missing.
    static int AddTemplateToPool(const std::string& iPoolName, engine::GameObject* templ, int iCount,
                                 GamePoolSettings settings);
    // A free copy, busy and switched off; null when the pool does not exist.
    static engine::GameObject* TakeFromPool(const std::string& iPoolName, int iObjectId);
    static engine::GameObject* TakeFromPool(const std::string& iPoolName, const engine::GameObject* templ);
    static bool PoolContains(const std::string& iPoolName, int iObjectId);
    static bool PoolContains(const std::string& iPoolName, const engine::GameObject* templ);

    // Switches the object on and tells its listeners ("OnPoolActivate").
    static void ActivatePooled(engine::GameObject* object);
    // The same with a value for the listeners, and every effect of the object and its
    // children restarted.
    static void ActivatePooledWithEffects(engine::GameObject* object, const std::any& value, bool isForceLoop);
    static void StopLoopParticles(engine::GameObject* object);
    static void StopTrailPath(engine::GameObject* object);

    // Puts a handed-out copy back: false for none, for a copy already returned (in this frame too), and for
    // an object that is not pooled (destroyed instead, and true, with
    // isDestroyNonPoolObject). The copy is moved under its pool keeping its world
    // position either way.
    static bool ReturnToPool(engine::GameObject* object, bool isDestroyNonPoolObject);
    static bool ReturnToPool(engine::GameObject* object, bool isDestroyNonPoolObject, bool useSetParent);

    static void RemoveObjectFromPool(const std::string& iPoolName, int iObjectId);
    static void ClearPool(const std::string& iPoolName);
    static void ClearAll();

    // Drops the bookkeeping without touching any object (the root is going, or the
    // engine has gone).
    static void Forget();

private:
    static GamePool* Find(const std::string& name);
};

}  // namespace game
