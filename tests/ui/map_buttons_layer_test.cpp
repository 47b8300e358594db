// The purchase buttons over the map are map UI: in the booted game they lie under the top
// bar and the boosters panel, which are drawn over them and take the finger where they meet.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/world/render_pass.h"
#include "game/map/buy_map_part_button.h"
#include "game/map/map_anchor.h"
#include "game/map/map_parts_widget.h"
#include "game/persistence/user_db_manager.h"
#include "../support/headless_game.h"

namespace {

const std::string kWindow = "GameCanvas/SafeArea/GameWindow/";

class MapButtonsLayer : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.Boot(1080, 1920));
        ASSERT_TRUE(app.ReachGameScene());
        ASSERT_TRUE(app.SettleCamera());
        game::MapPartsWidget* widget = game::MapPartsWidget::Instance();
        ASSERT_NE(widget, nullptr);
        ASSERT_FALSE(widget->Buttons().empty()) << "a new player is offered the other areas";
        button = widget->Buttons().front();
        // Held still over a point of the screen instead of its area.
        button->GetComponent<game::MapAnchor>()->SetEnabled(false);
    }
    engine::GameObject* Find(const std::string& path) const { return app.engine->Find(path); }
    engine::Rect ScreenRect(const engine::GameObject* o) const {
        return o->GetComponent<engine::RectTransform>()->screenRect();
    }
    // Puts the button's middle on a screen point and draws a frame.
    void MoveButtonTo(engine::Vec2 at) {
        auto* rect = button->GetComponent<engine::RectTransform>();
        rect->SetAnchoredPosition(rect->AnchoredPositionForScreenPoint(at));
        app.Step(1, true);
    }
    // Where in the drawn texts a text is; -1 when it was not drawn.
    static int DrawnAt(const std::string& text) {
        const auto& texts = engine::RenderPass::Get().list().texts;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i].text == text) return static_cast<int>(i);
        return -1;
    }
    static bool Under(const engine::GameObject* o, const engine::GameObject* root) {
        for (; o; o = o->parent())
            if (o == root) return true;
        return false;
    }
    void ExpectUnder(const std::string& panelPath, const std::string& panelText) {
        SCOPED_TRACE(panelPath);
        engine::GameObject* panel = Find(kWindow + panelPath);
        ASSERT_NE(panel, nullptr);
        const engine::Rect r = ScreenRect(panel);
        const engine::Vec2 middle{r.x + r.w / 2, r.y + r.h / 2};
        MoveButtonTo(middle);
        // The panel's text is drawn after the button's price, so over it ...
        const int price = DrawnAt(button->costText->text);
        ASSERT_GE(price, 0);
        EXPECT_GT(DrawnAt(panelText), price);
        // ... and a finger there touches the panel, not the button.
        engine::Graphic* hit = Find("GameCanvas")->GetComponent<engine::Canvas>()->Raycast(middle);
        ASSERT_NE(hit, nullptr);
        EXPECT_TRUE(Under(hit->gameObject(), panel)) << hit->gameObject()->name;
    }

    testsupport::HeadlessGame app{"map-buttons-layer"};
    game::BuyMapPartButton* button = nullptr;
};

TEST_F(MapButtonsLayer, TheTopBarIsDrawnOverTheButtons) { ExpectUnder("PlayerDataWidget/PursePanel", "100"); }

TEST_F(MapButtonsLayer, TheBoostersPanelIsDrawnOverTheButtons) {
    game::UserDBManager::user->Current()->level = 3;
    game::UserDBManager::user->Current()->Save();
    Find(kWindow + "BoostersUI/BoostersPanel/BoosterSpeedButton")->SetActive(true);
    ExpectUnder("BoostersUI/BoostersPanel/BoosterSpeedButton", "Speed");
}

}  // namespace
