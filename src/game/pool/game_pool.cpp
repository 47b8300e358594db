/*
 * Maps templates to ids and ids to their lists of copies, and hands out a free copy by either key.
 * A template's link outlives its entry, so registering it again after RemoveEntry brings back the
 * same id. A lookup by template goes on through the id, so both ways end at the same entry.
 */
#include "game/pool/game_pool.h"

#include "engine/game_object.h"
#include "engine/log.h"

namespace game {

GamePool::GamePool(const std::string& name, engine::GameObject* root) {
    _poolHolder = engine::GameObject::Create(name, root);
    _poolHolder->transform.localPosition = {};
}

std::string GamePool::HolderName() const { return _poolHolder ? _poolHolder->name : std::string(); }

int GamePool::AddTemplate(engine::GameObject* templ, int count, GamePoolSettings settings) {
    // On this path count is not used, and a live entry keeps its settings: a template first added
    // with 4 copies as id 1 gives 1 again and gains no copies.
    if (auto it = TemplateToObjectIdLink.find(templ); it != TemplateToObjectIdLink.end()) {
        // Registered before: a dropped entry comes back empty under its old id.
        if (!GamePoolObjectDict.count(it->second))
            GamePoolObjectDict[it->second] =
                std::make_unique<GamePoolObject>(it->second, templ, settings, _poolHolder);
        return it->second;
    }
    const int id = ++_counter;
    auto entry = std::make_unique<GamePoolObject>(id, templ, settings, _poolHolder);
    for (int i = 0; i < count; ++i) entry->AddOneObject();
    GamePoolObjectDict[id] = std::move(entry);
    TemplateToObjectIdLink[templ] = id;
    return id;
}

engine::GameObject* GamePool::TakeFromPool(int objectId) {
    auto it = GamePoolObjectDict.find(objectId);
    if (it == GamePoolObjectDict.end()) {
        engine::Log::Error("ObjectId " + std::to_string(objectId) + " not found in pool " + HolderName());
        return nullptr;
    }
    return it->second->GetFreeObject();
}

engine::GameObject* GamePool::TakeFromPool(const engine::GameObject* templ) {
    auto it = TemplateToObjectIdLink.find(templ);
    if (it == TemplateToObjectIdLink.end()) {
        engine::Log::Error("Object " + (templ ? templ->name : std::string("null")) + " not found in pool " +
                           HolderName());
        return nullptr;
    }
    return TakeFromPool(it->second);
}

bool GamePool::Contains(int objectId) const { return GamePoolObjectDict.count(objectId) > 0; }

bool GamePool::Contains(const engine::GameObject* templ) const {
    auto it = TemplateToObjectIdLink.find(templ);
    // The link alone is not enough, as it stays after RemoveEntry.
    return it != TemplateToObjectIdLink.end() && Contains(it->second);
}

void GamePool::RemoveEntry(int objectId) {
    auto it = GamePoolObjectDict.find(objectId);
    if (it == GamePoolObjectDict.end()) {
        engine::Log::Error("ObjectId " + std::to_string(objectId) + " not found in pool " + HolderName() +
                           " for remove");
        return;
    }
    // Clear has to come before the erase: the entry's destructor only detaches the copies and
    // would leave them in the scene.
    it->second->Clear();
    GamePoolObjectDict.erase(it);
}

void GamePool::Clear() {
    // Entries go first because they move busy copies under the holder, which must still be alive.
    // Once the holder is null, new entries cannot make copies, so the pool is finished.
    for (auto& [id, entry] : GamePoolObjectDict) entry->Clear();
    GamePoolObjectDict.clear();
    if (_poolHolder && !_poolHolder->destroyed()) engine::GameObject::Destroy(_poolHolder);
    _poolHolder = nullptr;
}

}  // namespace game
