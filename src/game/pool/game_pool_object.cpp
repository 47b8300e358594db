/*
 * Runs the life of a template's copies: made idle, handed out as busy, put back, then kept or
 * destroyed. The list and the tracker on a copy point at each other, and both ends have to be
 * undone when a copy leaves. The search position _lastIndex moves with each hand-out and is
 * corrected on removal. A returned copy that is still on is freed a frame later, so it cannot be
 * handed out again within the same frame.
 */
#include "game/pool/game_pool_object.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/pool/pool_listener.h"

namespace game {

GamePoolTracker::~GamePoolTracker() {
    // A copy destroyed by whoever held it leaves the list.
    if (GamePoolObject) GamePoolObject->Forget(this);
}

GamePoolObject::GamePoolObject(int objectId, engine::GameObject* templ, game::GamePoolSettings settings,
                               engine::GameObject* poolHolder)
    : Template(templ), GamePoolSettings(settings), _poolHolder(poolHolder), _objectId(objectId) {}

GamePoolObject::~GamePoolObject() {
    for (GamePoolTracker* t : GamePoolTrackerList) t->GamePoolObject = nullptr;
}

void GamePoolObject::Forget(GamePoolTracker* tracker) {
    auto it = std::find(GamePoolTrackerList.begin(), GamePoolTrackerList.end(), tracker);
    if (it == GamePoolTrackerList.end()) return;
    const int index = static_cast<int>(it - GamePoolTrackerList.begin());
    GamePoolTrackerList.erase(it);
    // Keeps the search position on the same copy: with _lastIndex 2, removing index 1 shifts the
    // list, and 1 now names the copy handed out last.
    if (index <= _lastIndex) --_lastIndex;
}

GamePoolTracker* GamePoolObject::AddOneObject() {
    if (!Template || !_poolHolder || _poolHolder->destroyed()) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*Template, _poolHolder);
    if (!copy) return nullptr;
    copy->name = Template->name;
    copy->transform.localPosition = {};
    copy->transform.localRotation = 0;
    auto* tracker = copy->AddComponent<GamePoolTracker>();
    tracker->GamePoolObject = this;
    GamePoolTrackerList.push_back(tracker);
    copy->SetActive(false);
    return tracker;
}

engine::GameObject* GamePoolObject::GetFreeObject() {
    const int n = static_cast<int>(GamePoolTrackerList.size());
    for (int k = 0; k < n; ++k) {
        // With 3 copies and _lastIndex 1 the order is 2, 0, 1, so the copy handed out last is
        // tried last. An empty list skips the loop, and with it a division by zero.
        const int i = (_lastIndex + 1 + k) % n;
        GamePoolTracker* t = GamePoolTrackerList[static_cast<size_t>(i)];
        if (t->IsBusy || t->gameObject()->destroyed()) continue;
        _lastIndex = i;
        t->IsBusy = true;
        return t->gameObject();
    }
    // AddOneObject appends, so the new copy will have index n.
    _lastIndex = n;
    GamePoolTracker* t = AddOneObject();
    if (!t) {
        // With n - 1 the next search starts at index 0 again.
        _lastIndex = n - 1;
        return nullptr;
    }
    t->IsBusy = true;
    return t->gameObject();
}

void GamePoolObject::ReturnObject(GamePoolTracker* tracker) {
    engine::GameObject* copy = tracker ? tracker->gameObject() : nullptr;
    if (!copy || copy->destroyed() || !_poolHolder || _poolHolder->destroyed()) return;
    copy->SetParent(_poolHolder, true);
    copy->transform.localPosition = {};
    // Set before the listeners run, so one that calls ReturnToPool again is refused.
    tracker->IsReturning = true;
    PoolListener::SendDeactivate(copy);
    if (copy->activeInHierarchy()) {
        tracker->StartRoutine(FreeAfterFrame(tracker));
    } else {
        // No frame will pass for a copy that is off already: it is free at once, or it
        // would stay busy for good and the pool would grow on every later request.
        Free(tracker);
    }
}

engine::Routine GamePoolObject::FreeAfterFrame(GamePoolTracker* tracker) {
    co_await engine::NextFrame{};
    Free(tracker);
}

void GamePoolObject::Free(GamePoolTracker* tracker) {
    engine::GameObject* copy = tracker->gameObject();
    tracker->IsBusy = false;
    tracker->IsReturning = false;
    // With averageCount 4 and 6 copies, the next two returns destroy theirs (6 > 4, then 5 > 4)
    // and the third is kept.
    const bool shrink = GamePoolSettings.isUseAverageCount &&
                        static_cast<int>(GamePoolTrackerList.size()) > GamePoolSettings.averageCount;
    copy->SetActive(false);
    if (!shrink) return;
    Forget(tracker);
    tracker->GamePoolObject = nullptr;
    copy->SetParent(nullptr);
    engine::GameObject::Destroy(copy);
}

void GamePoolObject::Clear() {
    std::vector<GamePoolTracker*> list;
    // Listeners run inside the loop below and may change GamePoolTrackerList, so the walk uses its
    // own vector.
    list.swap(GamePoolTrackerList);
    _lastIndex = -1;
    for (GamePoolTracker* t : list) {
        t->GamePoolObject = nullptr;
        engine::GameObject* copy = t->gameObject();
        if (copy && !copy->destroyed()) {
            if (t->IsBusy) {
                if (_poolHolder && !_poolHolder->destroyed()) copy->SetParent(_poolHolder, true);
                PoolListener::SendDeactivate(copy);
            }
            t->IsBusy = t->IsReturning = false;
            engine::GameObject::Destroy(copy);
        }
    }
}

}  // namespace game
