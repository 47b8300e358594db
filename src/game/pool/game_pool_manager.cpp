/*
 * Keeps one shared set of named pools under a single root object and passes each request to the
 * pool of that name. CreatePool makes the root and the map when they are missing, and
 * AddTemplateToPool must follow it. A copy taken from a pool stays off until one of the Activate
 * calls switches it on and tells its listeners. ReturnToPool finds the way back through the
 * tracker on the copy, so it needs no pool name. The broadcasts to listeners and effects are here
 * as well.
 */
#include "game/pool/game_pool_manager.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/pool/pool_listener.h"

namespace game {

namespace {

struct PoolState {
    std::unique_ptr<GamePoolManager::PoolMap> pools;
    engine::GameObject* root = nullptr;
};

PoolState& State() {
    static PoolState s;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // Every object is gone with its engine: the next engine starts with no pools.
        engine::Engine::onShutdown().Add(&s, [] { GamePoolManager::Forget(); });
    }
    return s;
}

// PoolEffect is not a component type, so the components are fetched by their engine base and
// cross-cast to find those that also derive from it.
template <class F>
void ForEachEffect(engine::GameObject* object, F f) {
    for (engine::Component* c : object->GetComponentsInChildren<engine::Component>(true))
        if (auto* e = dynamic_cast<PoolEffect*>(c)) f(*e);
}

}  // namespace

void PoolListener::SendActivate(engine::GameObject* object, const std::any& value) {
    if (!object) return;
    for (engine::Component* c : object->GetComponents<engine::Component>())
        if (auto* l = dynamic_cast<PoolListener*>(c)) l->OnPoolActivate(value);
}

void PoolListener::SendDeactivate(engine::GameObject* object) {
    if (!object) return;
    for (engine::Component* c : object->GetComponents<engine::Component>())
        if (auto* l = dynamic_cast<PoolListener*>(c)) l->OnPoolDeactivate();
}

// ClearAll nulls the root before destroying it, so the comparison fails then, and pools created
// since are not forgotten.
void GamePoolHolder::OnDestroy() {
    // The idle copies go with the root; copies still handed out stay with whoever holds
    // them, no longer pooled.
    if (GamePoolManager::PoolHolder() == gameObject()) GamePoolManager::Forget();
}

GamePoolManager::PoolMap* GamePoolManager::GamePoolDict() { return State().pools.get(); }
engine::GameObject* GamePoolManager::PoolHolder() { return State().root; }

GamePool* GamePoolManager::Find(const std::string& name) {
    PoolMap* pools = GamePoolDict();
    if (!pools) return nullptr;
    auto it = pools->find(name);
    return it == pools->end() ? nullptr : it->second.get();
}

void GamePoolManager::CreatePool(const std::string& iPoolName) {
    PoolState& s = State();
    if (!s.root) {
        s.root = engine::GameObject::Create("GamePoolHolder");
        // Pool holders and idle copies sit at local zero below this root, so they rest at x = -60.
        s.root->transform.localPosition = _defaultPosition;
        s.root->AddComponent<GamePoolHolder>();
    }
    if (!s.pools) s.pools = std::make_unique<PoolMap>();
    if (s.pools->count(iPoolName)) return;
    (*s.pools)[iPoolName] = std::make_unique<GamePool>(iPoolName, s.root);
}

int GamePoolManager::AddTemplateToPool(const std::string& iPoolName, engine::GameObject* templ, int iCount,
                                       GamePoolSettings settings) {
    GamePool* pool = Find(iPoolName);
    // Ids start at 1, so -1 cannot name an entry; passed on to TakeFromPool it gives null.
    if (!pool || !templ) return -1;
    return pool->AddTemplate(templ, iCount, settings);
}

engine::GameObject* GamePoolManager::TakeFromPool(const std::string& iPoolName, int iObjectId) {
    GamePool* pool = Find(iPoolName);
    return pool ? pool->TakeFromPool(iObjectId) : nullptr;
}

engine::GameObject* GamePoolManager::TakeFromPool(const std::string& iPoolName, const engine::GameObject* templ) {
    GamePool* pool = Find(iPoolName);
    return pool ? pool->TakeFromPool(templ) : nullptr;
}

bool GamePoolManager::PoolContains(const std::string& iPoolName, int iObjectId) {
    GamePool* pool = Find(iPoolName);
    return pool && pool->Contains(iObjectId);
}

bool GamePoolManager::PoolContains(const std::string& iPoolName, const engine::GameObject* templ) {
    GamePool* pool = Find(iPoolName);
    return pool && pool->Contains(templ);
}

void GamePoolManager::ActivatePooled(engine::GameObject* object) {
    if (!object) return;
    object->SetActive(true);
    PoolListener::SendActivate(object, {});
}

void GamePoolManager::ActivatePooledWithEffects(engine::GameObject* object, const std::any& value, bool isForceLoop) {
    if (!object) return;
    object->SetActive(true);
    PoolListener::SendActivate(object, value);
    // Effects start after the listeners have had the value, so whatever they set from it is in
    // place.
    ForEachEffect(object, [isForceLoop](PoolEffect& e) { e.RestartEffect(isForceLoop); });
}

void GamePoolManager::StopLoopParticles(engine::GameObject* object) {
    if (object) ForEachEffect(object, [](PoolEffect& e) { e.StopLoop(); });
}

void GamePoolManager::StopTrailPath(engine::GameObject* object) {
    if (object) ForEachEffect(object, [](PoolEffect& e) { e.StopTrail(); });
}

bool GamePoolManager::ReturnToPool(engine::GameObject* object, bool isDestroyNonPoolObject) {
    return ReturnToPool(object, isDestroyNonPoolObject, true);
}

bool GamePoolManager::ReturnToPool(engine::GameObject* object, bool isDestroyNonPoolObject, bool) {
    if (!object) return false;
    GamePoolTracker* tracker = object->GetComponent<GamePoolTracker>();
    // A null back pointer means the entry has been dropped, and the copy then counts as not
    // pooled.
    if (!tracker || !tracker->GamePoolObject) {
        if (!isDestroyNonPoolObject) return false;
        engine::GameObject::Destroy(object);
        return true;
    }
    // A second call in the same frame meets IsReturning, and a later one finds IsBusy already
    // false, so a copy is not put back twice for one hand-out.
    if (!tracker->IsBusy || tracker->IsReturning) return false;
    tracker->GamePoolObject->ReturnObject(tracker);
    return true;
}

// Drops the whole entry with all copies of the template, not a single object.
void GamePoolManager::RemoveObjectFromPool(const std::string& iPoolName, int iObjectId) {
    if (GamePool* pool = Find(iPoolName)) pool->RemoveEntry(iObjectId);
}

void GamePoolManager::ClearPool(const std::string& iPoolName) {
    PoolMap* pools = GamePoolDict();
    if (!pools) return;
    auto it = pools->find(iPoolName);
    if (it == pools->end()) return;
    it->second->Clear();
    pools->erase(it);
}

void GamePoolManager::ClearAll() {
    PoolState& s = State();
    if (s.pools) {
        for (auto& [name, pool] : *s.pools) pool->Clear();
        s.pools.reset();
    }
    engine::GameObject* root = s.root;
    s.root = nullptr;
    if (root && !root->destroyed() && engine::Engine::CurrentOrNull()) engine::GameObject::Destroy(root);
}

void GamePoolManager::Forget() {
    PoolState& s = State();
    // Destroying the entries nulls the back pointer of each tracker still listed, so ReturnToPool
    // later treats a copy in use as an ordinary object.
    s.pools.reset();
    s.root = nullptr;
}

}  // namespace game
