#include "game/ui/ui_kit.h"

namespace game::ui {

engine::GameObject* Rect(const std::string& name, engine::GameObject* parent, engine::Vec2 anchor,
                         engine::Vec2 size, engine::Vec2 position, engine::Vec2 pivot) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->SetFixed(anchor, size, position);
    r->pivot = pivot.x < 0 ? anchor : pivot;
    return o;
}

engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, float inset) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    auto* r = o->AddComponent<engine::RectTransform>();
    r->Stretch();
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
    t->minSize = size / 2;
    t->color = color;
    t->bold = bold;
    t->hAlign = h;
    return t;
}

}  // namespace game::ui
