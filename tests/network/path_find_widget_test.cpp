// The route hint: its text in the player's language, its place next to the station.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/localization/locale_service.h"
#include "game/network/path_find_widget.h"
#include "path_world.h"

namespace pathtest {
namespace {

// Runs the route hint on the small map and reads back its text, visibility and place. SetUp starts
// the map first, then adds a camera and a stretched canvas child for the widget, and steps once.
// The tests drive the widget through ControlWidgetState and HideContainer, and compare it with the
// locale service and the camera's projection.
class PathHint : public PathWorld {
protected:
    void SetUp() override {
        PathWorld::SetUp();
        engine::Screen::SetSize(engine::Vec2{1080, 1920});
        StartPaths();
        camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        // Station 2, which the placement test uses, has x = 1 in the map content, so the camera
        // shares its x.
        camera->transform().localPosition = {1, 0, -10};
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* place = engine::GameObject::Create("PathFindWidget", canvas);
        place->AddComponent<engine::RectTransform>()->Stretch();
        widget = game::BuildPathFindWidget(place);
        world->Step();
    }
    void TearDown() override {
        // The tests change the language on this singleton, so it is dropped here to keep German
        // from reaching the next test.
        game::LocaleService::DestroyInstance();
        engine::Screen::SetSize(std::nullopt);
        PathWorld::TearDown();
    }
    engine::Camera* camera = nullptr;
    game::PathFindWidget* widget = nullptr;
};

TEST_F(PathHint, IsTheSingleHintAndShowsTheTextOfItsTypeInThePlayersLanguage) {
    EXPECT_EQ(game::PathFindWidget::Instance(), widget);
    auto& locale = game::LocaleService::Instance();
    for (const char* language : {"English", "German"}) {
        locale.SetLanguage(language);
        for (auto type : {game::PathFindWidgetType::open_regions, game::PathFindWidgetType::no_way}) {
            const std::string id = game::PathFindWidgetTypeName(type);
            widget->ControlWidgetState(true, S(3)->gameObject(), type);
            EXPECT_TRUE(widget->container->activeSelf());
            EXPECT_EQ(widget->widgetText->text, locale.GetString(id)) << language << " " << id;
            // The comparison above uses the same lookup on both sides, so this check is what shows
            // that the id has an entry.
            EXPECT_TRUE(locale.IsContainsLocale(id)) << id;
        }
    }
    // The loop compares against the current language only; this part shows that one and the same
    // type reads differently in the two languages.
    locale.SetLanguage("English");
    widget->ControlWidgetState(true, S(3)->gameObject(), game::PathFindWidgetType::no_way);
    const std::string english = widget->widgetText->text;
    locale.SetLanguage("German");
    widget->ControlWidgetState(true, S(3)->gameObject(), game::PathFindWidgetType::no_way);
    EXPECT_NE(widget->widgetText->text, english);
}

TEST_F(PathHint, SitsAtTheStationPlusTheOffsetAndHides) {
    widget->ControlWidgetState(true, S(2)->gameObject(), game::PathFindWidgetType::open_regions);
    const engine::Vec3 at = S(2)->gameObject()->position() + widget->pathFindWidgetOffset;
    EXPECT_EQ(widget->WorldPosition(), at);
    // The world position is readable at once, but the screen position is compared after a step.
    world->Step();
    const engine::Vec2 pivot = widget->container->GetComponent<engine::RectTransform>()->screenPivot();
    const engine::Vec2 expected = camera->WorldToScreen(at);
    EXPECT_NEAR(pivot.x, expected.x, 0.5f);
    EXPECT_NEAR(pivot.y, expected.y, 0.5f);

    widget->HideContainer();
    EXPECT_FALSE(widget->container->activeSelf());
    // A false state must keep the container hidden even though a station and a type are passed.
    widget->ControlWidgetState(false, S(2)->gameObject(), game::PathFindWidgetType::no_way);
    EXPECT_FALSE(widget->container->activeSelf());
}

}  // namespace
}  // namespace pathtest
