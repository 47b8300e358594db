#pragma once
// The short hint shown next to a station when the dragged route cannot be found: open
// more regions, or there is no way at all. The text is fetched in the player's
// language by the hint's id. The hint stays over the station while the map moves.
#include "engine/component.h"
#include "engine/math.h"
#include "game/core/scene_singleton.h"
#include "game/network/path_find_widget_type.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

class PathFindWidget : public engine::ComponentT<PathFindWidget, SceneSingleton<PathFindWidget>> {
public:
    engine::Text* widgetText = nullptr;
    engine::Vec3 pathFindWidgetOffset{0, 0.9f, 0};  // added to the station's position
    engine::GameObject* container = nullptr;       // what is shown or hidden

    PathFindWidget() = default;
    PathFindWidget(const PathFindWidget& o) = default;

    // Sets the hint's text, puts it at the target's position plus the offset, and shows
    // it (value true) or hides it.
    void ControlWidgetState(bool value, engine::GameObject* targetTransform, PathFindWidgetType widgetOpenType);
    void HideContainer();

    // The map point the hint is kept over.
    engine::Vec3 WorldPosition() const { return _worldPosition; }

    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    engine::Vec3 _worldPosition;
};

// Builds the hint (a rounded panel with one line of text) inside `place`, a UI object
// of the game window, and returns it.
PathFindWidget* BuildPathFindWidget(engine::GameObject* place);

}  // namespace game
