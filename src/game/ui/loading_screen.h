#pragma once
// The loader scene's screen: a bar that follows the loading of the save, and, when the
// save cannot be read, the message with the save's path on a line of its own in place
// of the bar (the file is the player's to rescue).
#include "engine/component.h"

namespace engine {
class GameObject;
class Image;
}

namespace game {

class LocalizedText;

class LoadingScreen : public engine::ComponentT<LoadingScreen> {
public:
    engine::Image* progressImage = nullptr;     // fill amount = loading progress
    engine::GameObject* progressGroup = nullptr;  // the bar and its caption
    engine::GameObject* errorGroup = nullptr;     // shown instead when the load failed
    LocalizedText* errorText = nullptr;           // "save_read_error", {0} = the path

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    void RemapReferences(const engine::CloneMap& map) override;

private:
    void Refresh();
    bool _showingError = false;
};

}  // namespace game
