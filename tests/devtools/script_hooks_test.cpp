// The scene side of scripted play: buttons found by name, stations through the locator.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "scenes/script_hooks.h"

using engine::GameObject;

namespace {

// A clickable kind that scenes::PressButton learns through a registered handler.
class FakeButton : public engine::ComponentT<FakeButton> {
public:
    // Counts presses on this one instance, which lets the tests tell the two objects named
    // Settings apart.
    int clicks = 0;
};

class ScriptHooksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::Clear();
        engine::Log::SetEcho(false);
        // The handler returns false when the object lacks the component, which tells PressButton
        // that this kind does not apply. Returning true means the press was carried out.
        scenes::RegisterPressHandler("FakeButton", [](GameObject& o) {
            auto* b = o.GetComponent<FakeButton>();
            if (!b) return false;
            ++b->clicks;
            return true;
        });
        GameObject* canvas = GameObject::Create("Canvas");
        hidden = GameObject::Create("Settings", canvas);  // met first in the search
        hidden->AddComponent<FakeButton>();
        hidden->SetActive(false);
        GameObject* window = GameObject::Create("GameWindow", canvas);
        shown = GameObject::Create("Settings", window);  // same name, later, but active
        shownButton = shown->AddComponent<FakeButton>();
        plain = GameObject::Create("Label", window);
        // ScriptPressable needs no handler registered here: PressButton reaches its onPress
        // callback directly, which makes it the second way for an object to be pressable.
        auto* pressable = GameObject::Create("Close", window)->AddComponent<scenes::ScriptPressable>();
        pressable->onPress = [this] { ++closes; };
    }
    void TearDown() override { engine::Log::SetEcho(true); }

    // The engine is a member, so it exists before SetUp creates the objects. The raw pointers
    // below refer to those objects and do not own them.
    engine::Engine eng;
    GameObject* hidden = nullptr;
    GameObject* shown = nullptr;
    GameObject* plain = nullptr;
    FakeButton* shownButton = nullptr;
    int closes = 0;
};

TEST_F(ScriptHooksTest, PressingFindsTheActiveObjectAndClicksWhatItHolds) {
    EXPECT_TRUE(scenes::PressButton(eng, "Settings"));
    EXPECT_EQ(shownButton->clicks, 1);
    EXPECT_EQ(hidden->GetComponent<FakeButton>()->clicks, 0);  // the hidden twin is skipped
    EXPECT_TRUE(scenes::PressButton(eng, "Close"));
    EXPECT_EQ(closes, 1);
}

TEST_F(ScriptHooksTest, PressingWhatCannotBePressedFailsWithTheReason) {
    struct Case { std::string name; std::string reason; };
    const Case cases[] = {
        {"Nowhere", "There is no button named Nowhere"},
        {"Label", "The object Label cannot be pressed"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(scenes::PressButton(eng, c.name)) << c.name;
        EXPECT_TRUE(engine::Log::Contains(c.reason, engine::LogLevel::Error)) << c.name;
    }
    // Now both objects called Settings are inactive. The reason changes to hidden, distinct from
    // the message for a name that is not found, and neither object is clicked.
    shown->SetActive(false);
    EXPECT_FALSE(scenes::PressButton(eng, "Settings"));
    EXPECT_TRUE(engine::Log::Contains("The button Settings is hidden", engine::LogLevel::Error));
    EXPECT_EQ(shownButton->clicks, 0);
}

TEST_F(ScriptHooksTest, StationsAreFoundOnlyThroughTheInstalledLocator) {
    // The hooks are made before a locator is installed, yet they use it afterwards: the locator is
    // looked up at each call and not captured here. Without one, the answer is an empty optional.
    auto hooks = scenes::MakeScriptHooks(eng);
    EXPECT_FALSE(hooks.stationScreenPosition(3).has_value());
    scenes::SetStationLocator([](int id) -> std::optional<engine::Vec2> {
        if (id == 3) return engine::Vec2{40, 50};
        return std::nullopt;
    });
    EXPECT_EQ(hooks.stationScreenPosition(3), (engine::Vec2{40, 50}));
    EXPECT_FALSE(hooks.stationScreenPosition(4).has_value());
    // Installing null takes the locator away again, and the hooks made earlier notice at once.
    scenes::SetStationLocator(nullptr);
    EXPECT_FALSE(hooks.stationScreenPosition(3).has_value());
}

TEST(ScriptHooksShutdown, AnEngineShuttingDownForgetsTheLocator) {
    {
        // The inner scope destroys the engine before the last check. The locator is kept outside
        // the engine object, so it has to be cleared on shutdown; otherwise a callback could
        // outlast the objects it refers to.
        engine::Engine eng;
        scenes::SetStationLocator([](int) { return std::optional<engine::Vec2>(engine::Vec2{1, 2}); });
        EXPECT_TRUE(scenes::StationScreenPosition(1).has_value());
    }
    EXPECT_FALSE(scenes::StationScreenPosition(1).has_value());
}

}  // namespace
