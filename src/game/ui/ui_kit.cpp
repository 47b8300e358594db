/*
 * Builds UI objects in code. Rect and Fill create an object with a placed rectangle, Paint and
 * Label add an image or a text to an existing object, and Key combines Rect and Paint to draw a
 * key from simple shapes. The centring functions place an icon and its text as one group in the
 * middle of a row. They depend on the text's current string, so they have to be called again when
 * it changes.
 */
#include "game/ui/ui_kit.h"

#include <algorithm>

#include "game/localization/locale_service.h"

namespace game::ui {

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 position, engine::Vec2 pivot) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetFixed(anchor, size, position);
    // A negative x asks for the anchor as pivot. Something anchored at the corner (1, 1) then has
    // its own corner there and lies inside the parent.
    r->pivot = pivot.x < 0 ? anchor : pivot;
    return o;
}

engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, float inset) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->Stretch();
    // On a stretched rectangle sizeDelta is the difference from the parent's size, so an inset of
    // 10 makes it 20 smaller each way, 10 for each side.
    r->sizeDelta = {-2 * inset, -2 * inset};
    return o;
}

engine::Image* Paint(engine::GameObject* o, engine::Color color, float radius, bool raycast) {
    auto* img = o->AddComponent<engine::Image>();
    img->color = color;
    img->cornerRadius = radius;
    img->raycastTarget = raycast;
    return img;
}

engine::Text* Label(engine::GameObject* o, const std::string& text, float size, engine::Color color, bool bold,
                    engine::TextAlign h) {
    auto* t = o->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->autoSize = true;
    t->maxSize = size;
    // The text may shrink to half its size to fit: a size of 40 gives a range from 20 to 40.
    t->minSize = size / 2;
    t->color = color;
    t->bold = bold;
    t->hAlign = h;
    return t;
}

KeyIcon Key(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor, engine::Vec2 position,
            float scale, engine::Color color, engine::Color hole) {
    const engine::Vec2 left{0, 0.5f}, middle{0.5f, 0.5f};
    auto disc = [&](const std::string& part, engine::GameObject* in, float diameter, float x, engine::Color c) {
        const float d = diameter * scale;
        // Just under half the size: a true half-radius leaves a hairline crack down the middle.
        return Paint(Rect(part, in, left, {d, d}, {x * scale, 0}, middle), c, d / 2 - 1);
    };
    KeyIcon key;
    key.root = Rect(name, parent, anchor, {70 * scale, 50 * scale}, position, middle);
    key.bow = disc("Bow", key.root, 48, 27, color);
    // The hole is a disc painted over the bow, not a cut-out, so its colour should match what lies
    // behind the key.
    key.hole = disc("Hole", key.root, 24, 27, hole);
    // The bow is 48 wide around x = 27 and ends at 51. Starting the shaft at 45 overlaps them, so
    // no gap shows at any scale.
    key.shaft = Paint(Rect("Shaft", key.root, left, {36 * scale, 12 * scale}, {45 * scale, 0}, left), color);
    // The tooth reaches from 18 to 4 below the middle line and the shaft ends 6 below it, so these
    // two overlap as well.
    key.tooth = Paint(Rect("Tooth", key.root, left, {10 * scale, 14 * scale}, {69 * scale, -11 * scale}, left), color);
    return key;
}

void CentreIconAndText(engine::RectTransform* icon, engine::Text* text, float rowWidth, float padding, float gap,
                       const std::string& language) {
    auto* textRect = text ? text->GetComponent<engine::RectTransform>() : nullptr;
    if (!icon || !textRect) return;
    const float iconWidth = icon->sizeDelta.x;
    const float room = std::max(0.f, rowWidth - 2 * padding - iconWidth - gap);
    // Measured at one pixel per canvas unit, the drawn width in canvas units; a unit of
    // slack keeps the largest size fitting after rounding.
    const float drawn = engine::Text::Measurer().Measure(text->text, text->maxSize, text->bold, language).x + 1;
    const float width = std::min(room, drawn);
    // For a row of 300, padding 20, gap 10 and an icon of 40 the text has room for 210. A text of
    // 120 gives left = 65 and starts at 115, with 65 free on both sides. A text wider than 210 is
    // held to 210, and left becomes the padding, 20. The positions are left edges, so both
    // rectangles need their anchor and pivot at the left.
    const float left = (rowWidth - iconWidth - gap - width) / 2;
    icon->SetAnchoredPosition({left, icon->anchoredPosition().y});
    textRect->sizeDelta.x = width;
    textRect->SetAnchoredPosition({left + iconWidth + gap, textRect->anchoredPosition().y});
}

void CentreIconAndTextInRow(const engine::RectTransform* row, engine::GameObject* icon, engine::Text* text,
                            float gapShare) {
    if (!row || !icon || !text) return;
    // sizeDelta is the row's real size only when the row has a fixed size. A row made by Fill
    // would give zero or a negative number for a positive inset.
    const float height = row->sizeDelta.y;
    const std::string language =
        LocaleService::HasInstance() ? LocaleService::Instance().CurrentLanguage() : std::string();
    // Padding and gap follow the row's height: a height of 80 and a gapShare of 0.1 give 20 and 8.
    CentreIconAndText(icon->GetComponent<engine::RectTransform>(), text, row->sizeDelta.x, height * 0.25f,
                      height * gapShare, language);
}

}  // namespace game::ui
