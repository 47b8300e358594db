// What a player sees of the purchase buttons over the map, drawn headless and read back
// pixel by pixel: an unaffordable button is greyed but solid, so the region's padlock
// under it never shows through its price; an area button shows a key before its price.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/map/buy_map_part_button.h"
#include "game/map/buy_region_button.h"
#include "game/map/map_builder.h"
#include "game/map/map_parts_builder.h"
#include "game/map/map_parts_widget.h"
#include "game/map/map_view.h"
#include "game/map/open_region_widget.h"
#include "game/persistence/user_db_manager.h"
#include "game/ui/ui_kit.h"
#include "map_scene_fixture.h"
#include "../support/headless_game.h"

namespace {

bool Near(uint32_t argb, uint32_t rgb, int tolerance) {
    auto c = [](uint32_t v, int s) { return static_cast<int>((v >> s) & 0xFF); };
    return std::abs(c(argb, 16) - c(rgb, 16)) <= tolerance && std::abs(c(argb, 8) - c(rgb, 8)) <= tolerance &&
           std::abs(c(argb, 0) - c(rgb, 0)) <= tolerance;
}
uint32_t Rgb(engine::Color c) {
    auto b = [](float v) { return static_cast<uint32_t>(v * 255 + 0.5f); };
    return b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

class BuyButtonLook : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.Open(1080, 1920));
        ASSERT_TRUE(app.LoadSave());
        game::GameSettings s = game::GameSettings::Instance();
        s.firstArea = game::AreaName::Manhattan;
        s.countriesCost = {{game::AreaName::Brooklin, 2}};
        game::GameSettings::Override(s);
        game::OpenRegionWidget::TutorialRunning() = nullptr;
        engine::GameObject::Create("GameController")->AddComponent<game::GameController>();
        // Close enough that neighbouring locks (a map unit apart) have room for their buttons.
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform.localPosition = {2.5f, 0.5f, -10};
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->orthographicSize = 3;
        auto* canvas = engine::GameObject::Create("GameCanvas");
        canvas->AddComponent<engine::Canvas>();
        auto* place = engine::GameObject::Create("MapPartsWidget", canvas);
        place->AddComponent<engine::RectTransform>()->Stretch();
        widget = game::BuildMapPartsWidgets(place);
        const game::MapContent content = maptest::SmallMap();
        game::Map* map = game::BuildMapFromContent(content, nullptr);
        game::AttachMapViews(map, content);
        app.Step(2);
        game::UserRecord* u = game::UserDBManager::user->Current();
        u->level = 2;
        u->Save();
        game::GameController::onLevelChange().Raise(2);
        game::GameController::Instance()->SetCoins(game::Coins(0));
        app.Step(2);
    }
    void TearDown() override { game::OpenRegionWidget::TutorialRunning() = nullptr; }

    game::BuyRegionButton* Offer(int region) const {
        for (game::BuyRegionButton* b : widget->OpenRegionWidget->RegionsButtons())
            if (b->region && b->region->ID() == region) return b;
        return nullptr;
    }
    void Draw() { app.Step(1, true); }
    int Count(engine::Rect r, uint32_t rgb, int tolerance) const {
        int n = 0;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
                if (Near(app.platform->Pixel(x, y), rgb, tolerance)) ++n;
        return n;
    }
    static engine::Rect ScreenRect(const engine::GameObject* o) {
        return o->GetComponent<engine::RectTransform>()->screenRect();
    }

    testsupport::HeadlessGame app{"buy-look"};
    engine::Camera* camera = nullptr;
    game::MapPartsWidget* widget = nullptr;
};

TEST_F(BuyButtonLook, AGreyedRegionButtonHidesThePadlockUnderIt) {
    game::BuyRegionButton* b = Offer(2);
    ASSERT_NE(b, nullptr);
    ASSERT_FALSE(b->button->interactable) << "the purse is empty: the button is greyed";
    engine::GameObject* lock = b->region->lock;
    ASSERT_NE(lock, nullptr);
    // The pill between its round ends.
    engine::Rect pill = ScreenRect(b->gameObject());
    pill = {pill.x + pill.h / 2, pill.y + 2, pill.w - pill.h, pill.h - 4};
    // The pill's pixels with the padlock under it and without.
    auto pillPixels = [&](bool padlock) {
        lock->SetActive(padlock);
        Draw();
        std::vector<uint32_t> out;
        for (int y = static_cast<int>(pill.y); y < static_cast<int>(pill.y + pill.h); ++y)
            for (int x = static_cast<int>(pill.x); x < static_cast<int>(pill.x + pill.w); ++x)
                out.push_back(app.platform->Pixel(x, y));
        return out;
    };
    auto differing = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        size_t n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += !Near(a[i], b[i], 2);
        return n;
    };

    // Without the button the padlock is plain to see where the button sits ...
    b->gameObject()->SetActive(false);
    const uint32_t lockBody = Rgb(game::DefaultMapPalette().lockBody);
    lock->SetActive(true);
    Draw();
    ASSERT_GT(Count(pill, lockBody, 12), 500);
    ASSERT_GT(differing(pillPixels(true), pillPixels(false)), 1000u);
    // ... and with it nothing of the padlock shows: the greyed pill is solid.
    b->gameObject()->SetActive(true);
    const std::vector<uint32_t> withoutLock = pillPixels(false);
    const std::vector<uint32_t> withLock = pillPixels(true);
    if (const char* out = std::getenv("BOROUGHS_SHOT")) app.platform->SaveScreenshot(out);
    EXPECT_EQ(differing(withLock, withoutLock), 0u);
    EXPECT_EQ(Count(pill, lockBody, 12), 0);
}

TEST_F(BuyButtonLook, IconAndPriceSitCentredInTheButton) {
    camera->orthographicSize = 3;
    camera->transform().localPosition = {0, 0, -10};
    app.Step(1);
    auto row = [](const engine::Component* button, const engine::GameObject* icon, const engine::Component* text) {
        const engine::Rect pill = ScreenRect(button->gameObject());
        const engine::Rect i = ScreenRect(icon);
        const engine::Rect t = ScreenRect(text->gameObject());
        EXPECT_LT(i.x + i.w, t.x + 1) << "the icon comes before the price";
        // As much room left of the icon as right of the price.
        EXPECT_NEAR(i.x - pill.x, pill.x + pill.w - (t.x + t.w), 3);
    };
    game::BuyRegionButton* region = Offer(2);
    ASSERT_NE(region, nullptr);
    row(region, region->icon, region->costText);
    game::BuyMapPartButton* area = nullptr;
    for (game::BuyMapPartButton* b : widget->Buttons())
        if (b->area() && b->area()->name == game::AreaName::Brooklin) area = b;
    ASSERT_NE(area, nullptr);
    row(area, area->icon, area->costText);
    // The area's price is in keys: a key (bow, shaft, tooth) stands before the number.
    for (const char* part : {"Bow", "Hole", "Shaft", "Tooth"}) EXPECT_NE(area->icon->FindDeep(part), nullptr) << part;
}

}  // namespace
