/*
 * Chooses between matching widths and heights again on each update.
 */
#include "game/ui/canvas_fitter.h"

#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/world/screen.h"

namespace game {

void CanvasFitter::Fit() {
    auto* canvas = GetComponent<engine::Canvas>();
    if (!canvas) return;
    engine::Vec2 s = engine::Screen::size();
    engine::Vec2 ref = canvas->referenceResolution;
    // Cross-multiplied aspect ratios: 1080×2400 against 1080×1920 gives 2073600 < 2592000, so
    // widths are matched.
    bool narrower = s.x * ref.y < ref.x * s.y;
    canvas->matchWidthOrHeight = narrower ? 0.f : 1.f;
}

}  // namespace game
