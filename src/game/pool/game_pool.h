#pragma once
// One named pool: an entry of copies per registered template, under a holder object of
// the pool's name.
#include <map>
#include <memory>
#include <string>

#include "game/pool/game_pool_object.h"

namespace engine {
class GameObject;
}

namespace game {

class GamePool {
public:
    // Makes the holder, named `name`, under `root` at its origin.
    GamePool(const std::string& name, engine::GameObject* root);
    GamePool(const GamePool&) = delete;
    GamePool& operator=(const GamePool&) = delete;

    std::map<int, std::unique_ptr<GamePoolObject>> GamePoolObjectDict;
    std::map<const engine::GameObject*, int> TemplateToObjectIdLink;

    engine::GameObject* PoolHolder() const { return _poolHolder; }

    // The template's id; a template registered before keeps its id and gets no copies.
    int AddTemplate(engine::GameObject* templ, int count, GamePoolSettings settings);
    engine::GameObject* TakeFromPool(int objectId);
    engine::GameObject* TakeFromPool(const engine::GameObject* templ);
    bool Contains(int objectId) const;
    bool Contains(const engine::GameObject* templ) const;
    // Destroys the entry's copies and drops it; the template keeps its id.
    void RemoveEntry(int objectId);
    // Drops every entry and destroys the holder.
    void Clear();

private:
    std::string HolderName() const;
    int _counter = 0;
    engine::GameObject* _poolHolder = nullptr;
};

}  // namespace game
