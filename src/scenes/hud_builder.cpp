#include "scenes/hud_builder.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/render/shapes.h"
#include "game/localization/locale_service.h"
#include "game/ui/player_data_widget.h"
#include "scenes/screen_view.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Rect;
using engine::Shapes;
using engine::TextAlign;

engine::TextDraw Label(const std::string& text, Rect box, float px, Color c, TextAlign h,
                       bool bold = true) {
    engine::TextDraw t;
    t.text = text;
    t.box = box;
    t.pixelSize = px;
    t.color = c;
    t.hAlign = h;
    t.bold = bold;
    return t;
}

// The top bar of the game window: level badge and bar on the left, keys and purse on
// the right, large enough to read at a glance on a phone.
class PlayerDataView : public engine::ComponentT<PlayerDataView, ScreenView> {
public:
    explicit PlayerDataView(game::PlayerDataWidget* w = nullptr) : _widget(w) {}
    void RemapReferences(const engine::CloneMap& m) override { _widget = m.Map(_widget); }

    void Draw(const ScreenFrame& f) override {
        if (!_widget) return;
        engine::DrawList& l = *f.list;
        const Color panel = Color::Hex(0xFFFFFF, 0.92f);
        const Color ink = Color::Hex(0x24364A);
        const float s = f.scale;
        float top = 36 * s;

        // Level badge and progress bar.
        Rect card = f.Ref(30, 36, 470, 130);
        Shapes::FillRoundedRect(l, card, 40 * s, panel);
        engine::Vec2 badge{card.x + 70 * s, card.y + card.h / 2};
        Shapes::FillDisc(l, badge, 52 * s, Color::Hex(0x2E9E5B));
        Shapes::FillRing(l, badge, 44 * s, 52 * s, Color::Hex(0x217A45));
        l.AddText(Label(_widget->levelText, {badge.x - 50 * s, badge.y - 40 * s, 100 * s, 80 * s},
                        56 * s, Color::Hex(0xFFFFFF), TextAlign::Center));
        Rect bar{card.x + 140 * s, card.y + card.h / 2 - 18 * s, 300 * s, 36 * s};
        if (_widget->expProgressVisible) {
            Shapes::FillRoundedRect(l, bar, 18 * s, Color::Hex(0xDDE5EC));
            float p = std::clamp(_widget->expProgressImage, 0.f, 1.f);
            if (p > 0) {
                Rect fill = bar;
                fill.w = std::max(bar.h, bar.w * p);
                Shapes::FillRoundedRect(l, fill, 18 * s, Color::Hex(0x3FB96E));
            }
        } else {
            l.AddText(Label(game::LocaleService::Instance().GetString("level_max"), bar, 40 * s, ink,
                            TextAlign::Center));
        }

        // Purse.
        Rect purse = f.Ref(1080 - 30 - 340, 36, 340, 130);
        Shapes::FillRoundedRect(l, purse, 40 * s, panel);
        engine::Vec2 coin{purse.x + 65 * s, purse.y + purse.h / 2};
        Shapes::FillDisc(l, coin, 40 * s, Color::Hex(0xF2B632));
        Shapes::FillRing(l, coin, 28 * s, 34 * s, Color::Hex(0xD99A1E));
        l.AddText(Label(_widget->coinCountText, {purse.x + 115 * s, purse.y, purse.w - 135 * s, purse.h},
                        64 * s, ink, TextAlign::Center));

        // Keys.
        Rect keys = f.Ref(1080 - 30 - 340 - 20 - 190, 36, 190, 130);
        Shapes::FillRoundedRect(l, keys, 40 * s, panel);
        engine::Vec2 k{keys.x + 55 * s, keys.y + keys.h / 2};
        Shapes::FillRing(l, {k.x - 8 * s, k.y}, 12 * s, 24 * s, Color::Hex(0x8A6BD1));
        Shapes::FillRect(l, {k.x + 10 * s, k.y - 6 * s, 36 * s, 12 * s}, Color::Hex(0x8A6BD1));
        Shapes::FillRect(l, {k.x + 34 * s, k.y + 4 * s, 10 * s, 14 * s}, Color::Hex(0x8A6BD1));
        l.AddText(Label(_widget->keyCountText, {keys.x + 95 * s, keys.y, keys.w - 105 * s, keys.h},
                        64 * s, ink, TextAlign::Center));
        (void)top;
    }

private:
    game::PlayerDataWidget* _widget = nullptr;
};

}  // namespace

void BuildGameHud() {
    engine::GameObject* window = engine::GameObject::Create("GameWindow");
    engine::GameObject* data = engine::GameObject::Create("PlayerDataWidget", window);
    auto* widget = data->AddComponent<game::PlayerDataWidget>();
    data->AddComponent<PlayerDataView>(widget);
}

}  // namespace scenes
