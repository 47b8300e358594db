#pragma once
// A line of UI text. The font size is in canvas units; with autoSize the text takes the
// largest size between minSize and maxSize at which it fits its rectangle (measured as
// the backend will draw it), so every language stays inside its panel.
#include <string>

#include "engine/render/draw_list.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public ComponentT<Text, Graphic> {
public:
    std::string text;  // UTF-8
    float fontSize = 40;
    bool autoSize = false;
    float minSize = 10, maxSize = 60;
    TextAlign hAlign = TextAlign::Center;
    TextAlign vAlign = TextAlign::Center;
    bool bold = false;

    Text() { raycastTarget = false; }

    // The size in canvas units the text is drawn at in a rectangle of `boxPixels` at
    // `pixelsPerUnit` screen pixels per canvas unit.
    float ResolveFontSize(Vec2 boxPixels, float pixelsPerUnit, const std::string& language) const;
    void Draw(const UiDrawContext& ctx) override;

    // The measurer in use: the platform's, else a font-free estimate.
    static ITextMeasurer& Measurer();

private:
    struct Cache {
        std::string text, language;
        Vec2 box;
        float ppu = 0, size = 0, minSize = 0, maxSize = 0, result = 0;
        bool bold = false, valid = false;
    };
    mutable Cache _cache;
};

}  // namespace engine
