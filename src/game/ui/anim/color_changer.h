#pragma once
// Sets the alpha of a UI element's colour and keeps its red, green and blue (a button
// dimmed while its offer is not available).
namespace engine {
class Image;
class Text;
}

namespace game {

class ColorChanger {
public:
    static void ChangeAlpha(engine::Text* text, float value);
    static void ChangeAlpha(engine::Image* image, float value);
};

}  // namespace game
