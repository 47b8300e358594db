#pragma once
// The game on the headless screen, for tests and benchmarks that want it as a player
// sees it: a save folder of its own, English as the system's language, the software
// target, and the engine with the game's renderer (and its scenes, once booted). When it
// goes, the engine and the screen go first, then every global it set is put back.
#include <memory>
#include <string>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/core/game_settings.h"
#include "game/localization/locale_service.h"
#include "game/map/camera_corrector.h"
#include "platform/headless/headless_platform.h"
#include "scenes/game_scenes.h"
#include "scenes/render_setup.h"
#include "game_world.h"

namespace testsupport {

class HeadlessGame {
public:
    // `tag` names the save folder.
    explicit HeadlessGame(const std::string& tag) : _save(tag) {
        game::GameSettings::Reset();
        engine::Application::SetSystemLanguageOverride("English");
    }
    ~HeadlessGame() {
        engine.reset();
        platform.reset();
        game::LocaleService::DestroyInstance();
        game::LocaleService::ClearCommandLineLanguage();
        engine::Application::SetSystemLanguageOverride("");
        game::GameSettings::Reset();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // A width×height screen and the engine drawing with the game's renderer, no scene;
    // false when the screen could not be made.
    bool Open(int width, int height) {
        platform = std::make_unique<platform::HeadlessPlatform>(width, height);
        if (!platform->Ok()) return false;
        engine = std::make_unique<engine::Engine>(platform.get());
        scenes::InstallRenderer(*engine);
        return true;
    }
    // Starts the game as the executable does: its scenes on a width×height screen, the
    // loader first, bound for the game scene; in `language` when one is named. False when
    // the language is unknown or the screen could not be made.
    bool Boot(int width, int height, const std::string& language = "") {
        if (!language.empty() && !game::LocaleService::SetCommandLineLanguage(language)) return false;
        if (!Open(width, height)) return false;
        scenes::RegisterGameScenes(*engine);
        engine->Boot(scenes::kGameScene);
        return true;
    }
    // Steps until the game scene is up; false when it was not within `maxFrames`.
    bool ReachGameScene(int maxFrames = 120) {
        for (int i = 0; i < maxFrames && !InGameScene(); ++i) Step();
        return InGameScene();
    }
    bool InGameScene() const { return engine->activeSceneIndex() == scenes::kGameScene; }
    // Frames of 1/60 s on the screen's clock, drawn when `render`.
    void Step(int frames = 1, bool render = false) {
        for (int i = 0; i < frames; ++i) {
            platform->Advance();
            engine->Step(platform::HeadlessPlatform::kFrameSeconds, render);
        }
    }
    // Lets the camera's start-up glide and zoom finish; false when the scene has no
    // camera corrector or it did not zoom within `maxFrames`.
    bool SettleCamera(int maxFrames = 1500) {
        engine::GameObject* o = engine->Find("CameraCorrector");
        auto* corrector = o ? o->GetComponent<game::CameraCorrector>() : nullptr;
        if (!corrector) return false;
        for (int i = 0; i < maxFrames && (!corrector->zoomed || corrector->IsMoving()); ++i) Step();
        return corrector->zoomed;
    }
    // Loads the save without the scenes, its routines on `host` (one of its own when
    // null); false when it failed.
    bool LoadSave(engine::Component* host = nullptr, int maxFrames = 100) {
        return LoadSaveOn(host, maxFrames, [this] { Step(); });
    }

    const std::string& dir() const { return _save.dir(); }

private:
    SaveDir _save;  // declared before the screen and the engine: there before them, gone after them

public:
    std::unique_ptr<platform::HeadlessPlatform> platform;
    std::unique_ptr<engine::Engine> engine;
};

}  // namespace testsupport
