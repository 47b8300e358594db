#pragma once
// A text of several lines. The engine draws one line per Text, so this component breaks
// its text into lines that fit its rectangle and shows each on a Text of its own (child
// objects it makes and keeps). Lines break at spaces; a word wider than the rectangle,
// and text written without spaces (Japanese, Chinese, Thai), breaks between characters,
// never inside a character with its marks. A "\n" starts a new line.
//
// The lines are laid out again whenever the text, the size, the rectangle, the screen
// scale or the language changes (checked after all movement in the frame).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/draw_list.h"
#include "game/localization/localized_text_field.h"

namespace engine {
class Text;
}

namespace game {

// Breaks `text` into lines no wider than `maxWidth` as measured at `pixelSize`.
std::vector<std::string> WrapTextLines(const std::string& text, float maxWidth, float pixelSize, bool bold,
                                       const std::string& language, engine::ITextMeasurer& measurer);

class MultilineText : public engine::ComponentT<MultilineText>, public LocalizedTextField {
public:
    std::string text;
    float fontSize = 40;       // canvas units
    float lineSpacing = 1.3f;  // line height as a multiple of the font size
    engine::Color color;
    bool bold = false;
    engine::TextAlign hAlign = engine::TextAlign::Center;
    // Start: lines from the top of the rectangle; Center: the block centred in it.
    engine::TextAlign vAlign = engine::TextAlign::Start;

    // The lines as last laid out.
    const std::vector<std::string>& lines() const { return _lines; }
    size_t LineCount() const { return _lines.size(); }
    // Lays the lines out now.
    void Relayout();

    void Start() override { Relayout(); }
    void LateUpdate() override;
    void RemapReferences(const engine::CloneMap& map) override;

    // LocalizedTextField
    void SetText(const std::string& value) override;
    const std::string& Text() const override { return text; }
    float MaxFontSize() const override { return fontSize; }
    void SetMaxFontSize(float size) override { fontSize = size; }
    float FontSize() const override { return fontSize; }
    void LayoutNow() override { Relayout(); }

private:
    struct Key {
        std::string text, language;
        float fontSize = 0, lineSpacing = 0, width = 0, height = 0, ppu = 0;
        bool bold = false;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey() const;

    std::vector<std::string> _lines;
    std::vector<engine::Text*> _lineTexts;
    Key _laidOut;
    bool _valid = false;
};

}  // namespace game
