/*
 * Finds scene objects by root name or path, passing over destroyed roots.
 */
#include "engine/scene.h"

namespace engine {

Scene::~Scene() = default;

GameObject* Scene::Find(const std::string& path) const {
    size_t slash = path.find('/');
    std::string head = path.substr(0, slash);
    for (auto& r : _roots) {
        if (r->name != head || r->destroyed()) continue;
        if (slash == std::string::npos) return r.get();
        // A miss here moves on to the next root of the same name.
        if (GameObject* g = r->Find(path.substr(slash + 1))) return g;
    }
    return nullptr;
}

}  // namespace engine
