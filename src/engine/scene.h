#pragma once
// Scenes: sets of root objects, loaded by index from registered builders.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"

namespace engine {

class Scene {
public:
    Scene(int index, std::string name) : _index(index), _name(std::move(name)) {}
    ~Scene();
    int index() const { return _index; }
    const std::string& name() const { return _name; }
    size_t RootCount() const { return _roots.size(); }
    GameObject* GetRoot(size_t i) const { return _roots[i].get(); }
    // A root object by name, or a path "root/child".
    GameObject* Find(const std::string& path) const;

private:
    friend class GameObject;
    friend class Engine;
    int _index;
    std::string _name;
    std::vector<std::unique_ptr<GameObject>> _roots;
};

// Builds the objects of a scene; runs with the new scene active.
using SceneBuilder = std::function<void(Scene&)>;

}  // namespace engine
