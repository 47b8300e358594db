#pragma once
// A pressable UI element. A press and release without dragging raises onClick when the
// button and every canvas group above it are interactable. While pressed its graphic is
// darkened; when not interactable it is dimmed.
#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"

namespace engine {

class Graphic;

class Button : public ComponentT<Button> {
public:
    Event<> onClick;
    bool interactable = true;
    Graphic* targetGraphic = nullptr;  // null: the graphic on the same object
    Color pressedTint{0.8f, 0.8f, 0.8f, 1};
    Color disabledTint{1, 1, 1, 0.5f};

    bool IsInteractable() const;
    bool pressed() const { return _pressed; }

    bool HandlesPointer() const override { return true; }
    void OnPointerDown(PointerEventData&) override;
    void OnPointerUp(PointerEventData&) override;
    void OnPointerClick(PointerEventData&) override;
    void LateUpdate() override { ApplyLook(); }
    void RemapReferences(const CloneMap& map) override { targetGraphic = map.Map(targetGraphic); }

private:
    Graphic* graphic() const;
    void ApplyLook();
    bool _pressed = false;
};

}  // namespace engine
