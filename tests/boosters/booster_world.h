#pragma once
// A game world with what the boosters panel needs: the save, the controller, the
// always-present routine host, a registered window manager, the ad manager with a
// chosen video service, and the panel built under a screen-sized parent.
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/boosters/booster.h"
#include "game/boosters/boosters_ui.h"
#include "game/core/active_object.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/user_db_manager.h"
#include "game/services/ads_manager.h"
#include "game/services/rewarded_video_service.h"
#include "game/ui/window_manager.h"
#include "../support/game_world.h"

namespace boostertest {

struct BoosterWorldOptions {
    long coins = 50;
    int level = 3;
    bool video = true;  // the instant video service; otherwise the local one (no video)
};

class BoosterWorld {
public:
    explicit BoosterWorld(const BoosterWorldOptions& o = {}, const std::string& dir = {})
        : world("boosters", dir) {
        ok = world.LoadSave();
        if (!ok) return;
        game::UserRecord* u = player();
        u->coinsCount = game::Coins(o.coins);
        u->level = o.level;
        u->Save();
        engine::GameObject::Create("ActiveObject")->AddComponent<game::ActiveObject>();
        gc = engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        game::WindowManager::Init(engine::GameObject::Create("WindowManager")->AddComponent<game::WindowManager>());
        ads = engine::GameObject::Create("AdsManager")->AddComponent<game::AdsManager>();
        if (o.video) {
            video = std::make_shared<game::InstantRewardedVideoService>();
            ads->SetService(video);
        }
        panel = game::BuildBoostersPanel(engine::GameObject::Create("BoostersPlace"));
        world.Step();
    }

    game::UserRecord* player() const { return game::UserDBManager::user->Current(); }
    game::Booster* booster(const std::string& name) const {
        engine::GameObject* o = panel->gameObject()->FindDeep(name);
        return o ? o->GetComponent<game::Booster>() : nullptr;
    }
    // A tap on the named button: only an interactable button reacts.
    void Press(const std::string& name) {
        engine::PointerEventData tap;
        panel->gameObject()->FindDeep(name)->GetComponent<engine::Button>()->OnPointerClick(tap);
    }
    int CountInState(game::BoosterState s) const {
        int n = 0;
        for (game::Booster* b : panel->boosters) n += b->State() == s;
        return n;
    }
    void StepSeconds(double seconds) { world.Step(static_cast<int>(seconds * 60 + 0.5)); }

    testsupport::GameWorld world;
    bool ok = false;
    game::GameController* gc = nullptr;
    game::AdsManager* ads = nullptr;
    std::shared_ptr<game::InstantRewardedVideoService> video;
    game::BoostersUI* panel = nullptr;
};

inline constexpr const char* kExp = "BoosterExperienceButton";
inline constexpr const char* kMoney = "BoosterMoneyButton";
inline constexpr const char* kSpeed = "BoosterSpeedButton";

}  // namespace boostertest
