#pragma once
// Keeps a UI element over a point of the map. After all movement of the frame (the
// camera's glide, pan and zoom included) it moves its rectangle so that its pivot sits
// where the main camera shows the point. Without a camera it stays where it is.
//
// With a zoom fit it also sizes the element with the map: at its built size while the
// map is shown close enough, shrinking with the map as the camera zooms out, and fading
// out before it would be too small to read; then it is not drawn and taps pass through
// it to the map. The fade needs a CanvasGroup on the element (without one it only scales).
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/ui_frame.h"

namespace game {

// How a map element's size follows the zoom. Scales are of the element's built size.
struct MapZoomFit {
    // Canvas units per map unit from which the element has its built size (it never
    // grows past it); 0: the size does not follow the zoom.
    float fullSizeFrom = 0;
    // It fades out as its scale falls from `fadeFrom` to `hideBelow`, and is hidden below.
    float fadeFrom = 0.7f;
    float hideBelow = 0.6f;
};

class MapAnchor : public engine::ComponentT<MapAnchor> {
public:
    // The map point to follow; its depth is ignored.
    engine::Vec3 worldPosition;
    MapZoomFit zoomFit;

    // Sets the point and moves there at once.
    void SetWorldPosition(engine::Vec3 position);
    // Moves (and with a zoom fit sizes and fades) the element as the camera shows the map now.
    void Follow();

    // The element's scale and visibility (0 hidden .. 1 fully shown) from the last Follow.
    float zoomScale() const { return _scale; }
    float zoomAlpha() const { return _alpha; }

    void LateUpdate() override;

private:
    void FollowIn(const engine::UiFrame& parentFrame);
    void FitZoom(float canvasUnitsPerMapUnit);

    float _scale = 1;
    float _alpha = 1;
};

}  // namespace game
