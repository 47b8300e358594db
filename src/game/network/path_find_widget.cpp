/*
 * Shows a localized hint over a map point and keeps it there. ControlWidgetState stores the world
 * position, and LateUpdate places the container over it again each frame while it is active, so
 * the hint follows the station as the view moves.
 */
#include "game/network/path_find_widget.h"

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/locale_service.h"
#include "game/network/world_anchored_ui.h"

namespace game {

void PathFindWidget::ControlWidgetState(bool value, engine::GameObject* targetTransform,
                                        PathFindWidgetType widgetOpenType) {
    if (widgetText) widgetText->text = LocaleService::Instance().GetString(PathFindWidgetTypeName(widgetOpenType));
    // Without a target the hint stays at the last stored position, which lets a caller hide it
    // without naming a station.
    if (targetTransform) _worldPosition = targetTransform->position() + pathFindWidgetOffset;
    if (container) {
        // Placed before being shown, so it does not appear at its previous spot first.
        PlaceOverWorldPoint(container, _worldPosition);
        container->SetActive(value);
    }
}

void PathFindWidget::HideContainer() {
    if (container) container->SetActive(false);
}

void PathFindWidget::LateUpdate() {
    if (container && container->activeSelf()) PlaceOverWorldPoint(container, _worldPosition);
}

void PathFindWidget::RemapReferences(const engine::CloneMap& m) {
    widgetText = m.Map(widgetText);
    container = m.Map(container);
}

PathFindWidget* BuildPathFindWidget(engine::GameObject* place) {
    engine::GameObject* panel = engine::GameObject::Create("PathFindHint", place);
    panel->AddComponent<engine::RectTransform>()->SetFixed({0.5f, 0.5f}, {520, 110});
    auto* back = panel->AddComponent<engine::Image>();
    back->color = engine::Color::Hex(0x2E3440, 0.92f);
    back->cornerRadius = 36;
    back->raycastTarget = false;

    engine::GameObject* label = engine::GameObject::Create("Text", panel);
    auto* labelRect = label->AddComponent<engine::RectTransform>();
    labelRect->Stretch();
    labelRect->sizeDelta = {-40, -20};
    auto* text = label->AddComponent<engine::Text>();
    text->color = engine::Color::Hex(0xFFFFFF);
    text->autoSize = true;
    text->minSize = 20;
    text->maxSize = 44;
    text->bold = true;

    // The component sits on place, not on the panel it hides. Hiding the panel therefore leaves
    // the widget itself active and able to show it again.
    auto* widget = place->AddComponent<PathFindWidget>();
    widget->widgetText = text;
    widget->container = panel;
    panel->SetActive(false);
    place->SetActive(true);
    return widget;
}

}  // namespace game
