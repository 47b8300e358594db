// Named animation actions, alpha changes, the loading indicator and link opening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ui/anim/animation_actions.h"
#include "game/ui/anim/color_changer.h"
#include "game/ui/anim/loading_animation.h"
#include "game/ui/anim/open_url.h"

using namespace game;

namespace {

class UiUtilities : public ::testing::Test {
protected:
    // A new fixture object, and with it a new engine, is built for each test and destroyed after
    // it. The tests create game objects and leave them without any cleanup of their own.
    engine::Engine eng;
};

TEST_F(UiUtilities, AnimationActionsRunEveryMatchInOrder) {
    std::vector<std::string> ran;
    auto* actions = engine::GameObject::Create("Anim")->AddComponent<AnimationActions>();
    // Two entries share the name "shake" with "glow" between them, so the expected list shows that
    // the search goes on past the first match and runs the actions inside an entry in their own
    // order.
    actions->events = {
        {"shake", {[&] { ran.push_back("shake-1a"); }, [&] { ran.push_back("shake-1b"); }}},
        {"glow", {[&] { ran.push_back("glow"); }}},
        {"shake", {[&] { ran.push_back("shake-2"); }}},
    };
    actions->InvokeAnimationAction("shake");
    EXPECT_EQ(ran, (std::vector<std::string>{"shake-1a", "shake-1b", "shake-2"}));
    ran.clear();
    actions->InvokeAnimationAction("none");
    // "Glow" differs from the stored "glow" in case alone, so the comparison has to be
    // case-sensitive for the list to stay empty.
    actions->InvokeAnimationAction("Glow");
    EXPECT_TRUE(ran.empty()) << "names match exactly";
}

TEST_F(UiUtilities, ChangeAlphaKeepsTheColour) {
    auto* o = engine::GameObject::Create("Reward");
    auto* image = o->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 1};
    auto* text = engine::GameObject::Create("Label", o)->AddComponent<engine::Text>();
    text->color = {0.9f, 0.1f, 0.3f, 0.5f};
    ColorChanger::ChangeAlpha(image, 0.25f);
    ColorChanger::ChangeAlpha(text, 1);
    EXPECT_EQ(image->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(text->color, (engine::Color{0.9f, 0.1f, 0.3f, 1}));
    // The cast gives the null pointer an element type. The call passes by returning without a
    // crash.
    ColorChanger::ChangeAlpha(static_cast<engine::Image*>(nullptr), 0.5f);  // nothing to change
}

TEST_F(UiUtilities, LoadingIndicatorShowsAndHides) {
    auto* host = engine::GameObject::Create("Offer");
    auto* loading = host->AddComponent<LoadingAnimation>();
    loading->loadingObject = engine::GameObject::Create("Spinner", host);
    // Starts hidden so that the check after Activate can pass only if Activate switched the object
    // on.
    loading->loadingObject->SetActive(false);
    loading->Activate();
    EXPECT_TRUE(loading->loadingObject->activeSelf());
    loading->Deactivate();
    EXPECT_FALSE(loading->loadingObject->activeSelf());
}

TEST_F(UiUtilities, OpenUrlHandsTheAddressToTheSystem) {
    std::vector<std::string> opened;
    // The opener holds a reference to the local list, so it is taken off again before the list
    // goes out of scope.
    engine::Application::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
    auto* link = engine::GameObject::Create("Privacy")->AddComponent<OpenUrl>();
    link->OpenURL("https://example.org/privacy?lang=de&x=1");
    // An empty address must not reach the opener. The list below keeps one entry, and a warning is
    // logged instead.
    link->OpenURL("");
    engine::Application::SetUrlOpener(nullptr);
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/privacy?lang=de&x=1"});
    EXPECT_TRUE(engine::Log::Contains("Open URL: no address", engine::LogLevel::Warning));
}

}  // namespace
