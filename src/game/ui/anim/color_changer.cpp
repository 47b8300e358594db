/*
 * Writes back a copy of the element's colour with a new alpha; a null element is left alone.
 */
#include "game/ui/anim/color_changer.h"

#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

void ColorChanger::ChangeAlpha(engine::Text* text, float value) {
    if (text) text->color = text->color.WithAlpha(value);
}

void ColorChanger::ChangeAlpha(engine::Image* image, float value) {
    if (image) image->color = image->color.WithAlpha(value);
}

}  // namespace game
