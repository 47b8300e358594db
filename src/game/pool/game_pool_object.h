#pragma once
// The copies of one template in a pool: a list that grows when every copy is busy and,
// with an average count, shrinks back as copies return.
#include <vector>

#include "engine/component.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
}

namespace game {

class GamePoolObject;

struct GamePoolSettings {
    // When set, a returned copy is destroyed instead of kept while the list holds more
    // than averageCount copies.
    bool isUseAverageCount = false;
    int averageCount = 0;
};

// Added to every copy: who owns it and whether it is handed out.
class GamePoolTracker : public engine::ComponentT<GamePoolTracker> {
public:
    GamePoolTracker() = default;
    // A copy of a pooled object is not pooled itself.
    GamePoolTracker(const GamePoolTracker& o) : ComponentT(o) {}
    // Leaves its entry's list however its object goes (hooks or not).
    ~GamePoolTracker() override;

    game::GamePoolObject* GamePoolObject = nullptr;
    bool IsBusy = false;
    // Returned and waiting for the end of its frame (still busy until then).
    bool IsReturning = false;
};

class GamePoolObject {
public:
    GamePoolObject(int objectId, engine::GameObject* templ, GamePoolSettings settings,
                   engine::GameObject* poolHolder);
    // Leaves the copies where they are; their trackers forget this entry.
    ~GamePoolObject();
    GamePoolObject(const GamePoolObject&) = delete;
    GamePoolObject& operator=(const GamePoolObject&) = delete;

    engine::GameObject* Template;
    game::GamePoolSettings GamePoolSettings;
    std::vector<GamePoolTracker*> GamePoolTrackerList;

    int ObjectId() const { return _objectId; }
    int LastIndex() const { return _lastIndex; }

    // One more idle copy at the end of the list (none when the template is gone).
    GamePoolTracker* AddOneObject();
    // The next copy that is not busy, searching on from the last one handed out; a new
    // copy when all are busy. Marked busy and switched off: the caller places and
    // activates it.
    engine::GameObject* GetFreeObject();
    // Puts a busy copy back under the holder. It stays busy until the next frame, when
    // it is switched off (at once when it is off already).
    void ReturnObject(GamePoolTracker* tracker);
    // Returns the busy copies and destroys every copy.
    void Clear();

private:
    friend class GamePoolTracker;
    engine::Routine FreeAfterFrame(GamePoolTracker* tracker);
    void Free(GamePoolTracker* tracker);
    void Forget(GamePoolTracker* tracker);

    engine::GameObject* _poolHolder;
    int _lastIndex = -1;
    int _objectId;
};

}  // namespace game
