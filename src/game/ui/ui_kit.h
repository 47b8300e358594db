#pragma once
// Small helpers for laying out the screen UI of the scenes: rectangles, panels, texts.
// Positions and sizes are in canvas units of the 1080×1920 reference, y up.
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game::ui {

// The flat palette of the game's panels.
inline constexpr engine::Color kInk = engine::Color::Hex(0x24364A);
inline constexpr engine::Color kPanel = engine::Color::Hex(0xFCFDFE);
inline constexpr engine::Color kNight = engine::Color::Hex(0x24364A);
inline constexpr engine::Color kPaper = engine::Color::Hex(0xF2F2EE);
inline constexpr engine::Color kGold = engine::Color::Hex(0xF2B632);
inline constexpr engine::Color kGoldDark = engine::Color::Hex(0xD99A1E);
inline constexpr engine::Color kGreen = engine::Color::Hex(0x2E9E5B);
inline constexpr engine::Color kGreenDark = engine::Color::Hex(0x217A45);
inline constexpr engine::Color kKey = engine::Color::Hex(0x8A6BD1);
// The greyed look of a button that cannot be pressed: a darker tint, fully opaque, so
// nothing under the button shows through it.
inline constexpr engine::Color kGreyedTint{0.86f, 0.87f, 0.89f, 1};

// An object with a rectangle: anchored at `anchor` of its parent with its pivot there,
// `size` large, moved by `position`.
engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 position = {}, engine::Vec2 pivot = {-1, -1});
// An object that fills its parent, inset by `inset` on every side.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, float inset = 0);
// A filled rectangle (rounded when `radius` > 0) on the object.
engine::Image* Paint(engine::GameObject* o, engine::Color color, float radius = 0, bool raycast = false);
// A one-line text on the object, shrinking to fit from `size` down to half of it.
engine::Text* Label(engine::GameObject* o, const std::string& text, float size, engine::Color color,
                    bool bold = true, engine::TextAlign h = engine::TextAlign::Center);

// The key of the game's key currency: a ring (bow with a hole), a shaft and a tooth, in a
// box 70×50 at `scale` 1, its pivot in the middle of the box (so it can pulse about its
// centre). The hole is painted in `hole`, the colour of whatever the key sits on.
struct KeyIcon {
    engine::GameObject* root = nullptr;
    engine::Image* bow = nullptr;
    engine::Image* hole = nullptr;
    engine::Image* shaft = nullptr;
    engine::Image* tooth = nullptr;
};
KeyIcon Key(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
            float scale, engine::Color color, engine::Color hole);

// Lays out an icon and the text after it as one row centred in a row `rowWidth` wide: the
// icon, `gap`, then the text as wide as it is drawn at its largest size, but never wider
// than the row leaves it after `padding` on both sides (it shrinks to fit there). Both
// rectangles must be anchored at the left middle of the row with their pivots there.
void CentreIconAndText(engine::RectTransform* icon, engine::Text* text, float rowWidth, float padding, float gap,
                       const std::string& language);
// The same inside `row`'s own rectangle, for the map's purchase pills: a quarter of its
// height as padding, `gapShare` of its height between icon and text, measured in the
// language being shown.
void CentreIconAndTextInRow(const engine::RectTransform* row, engine::GameObject* icon, engine::Text* text,
                            float gapShare);

}  // namespace game::ui
