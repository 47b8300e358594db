#pragma once
// The loader scene's one object: frame pacing, online services, the save, then the game.
#include "engine/component.h"

namespace game {

class MusicController;

class GameLoader : public engine::ComponentT<GameLoader> {
public:
    game::MusicController* MusicController = nullptr;  // set with the scene; not used here

    static GameLoader* instance();
    // Registered to run before the first scene: the game always begins in scene 0.
    static void OnBeforeSceneLoadRuntimeMethod();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Load();
};

}  // namespace game
