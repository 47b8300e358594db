/*
 * Breaks a string into measured lines and shows each on a child text. WrapTextLines does the
 * breaking and keeps no state; Relayout calls it and places the results. A Key records the inputs
 * of the last layout, and LateUpdate compares it with the current ones to decide whether to lay
 * out again. Child texts are kept for reuse: more are made when the lines outnumber them, and
 * spare ones are switched off.
 */
#include "game/ui/multiline_text.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/render/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/localization/locale_service.h"

namespace game {

namespace {

// Marks drawn on the character before them: a line never starts with one.
bool IsMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x200B && c <= 0x200D);
}

// The characters of a word, each with the marks that follow it.
std::vector<std::string> Clusters(const std::string& word) {
    std::vector<std::string> out;
    size_t i = 0;
    while (i < word.size()) {
        size_t from = i;
        char32_t c = engine::NextCodePoint(word, i);
        // NextCodePoint moves i past the character, so the bytes from `from` to i are that
        // character. A three-byte letter followed by a three-byte mark becomes one six-byte
        // cluster. A mark at the very start has nothing to join and forms its own cluster.
        if (IsMark(c) && !out.empty()) out.back() += word.substr(from, i - from);
        else out.push_back(word.substr(from, i - from));
    }
    return out;
}

void TrimRight(std::string& s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
}

}  // namespace

std::vector<std::string> WrapTextLines(const std::string& text, float maxWidth, float pixelSize, bool bold,
                                       const std::string& language, engine::ITextMeasurer& measurer) {
    // Half a pixel of tolerance stops rounding from breaking a line: 200.3 still fits a width of
    // 200.
    auto fits = [&](const std::string& s) { return measurer.Measure(s, pixelSize, bold, language).x <= maxWidth + 0.5f; };
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass handles one paragraph between line breaks. An empty paragraph adds no line, so
    // "a\n\nb" gives two lines and an empty text gives none.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string paragraph = text.substr(start, end - start);
        start = end + 1;

        std::string line;
        size_t p = 0;
        while (p < paragraph.size()) {
            size_t q = paragraph.find(' ', p);
            if (q == std::string::npos) q = paragraph.size();
            std::string word = paragraph.substr(p, q - p);
            p = q + 1;
            // Neighbouring spaces produce empty words. Skipping them reduces a run of spaces to
            // one and drops those at the start and end of a paragraph.
            if (word.empty()) continue;
            std::string candidate = line.empty() ? word : line + " " + word;
            if (fits(candidate)) {
                line = std::move(candidate);
                continue;
            }
            if (!line.empty()) {
                lines.push_back(line);
                line.clear();
            }
            if (fits(word)) {
                line = word;
                continue;
            }
            // Too wide for a line of its own: break between characters.
            for (const std::string& cluster : Clusters(word)) {
                // A cluster wider than maxWidth still goes on an empty line, so the loop always
                // advances and never stores an empty line. What is left after the last cluster
                // stays in `line`, where the next word may join it.
                if (!line.empty() && !fits(line + cluster)) {
                    lines.push_back(line);
                    line.clear();
                }
                line += cluster;
            }
        }
        TrimRight(line);
        if (!line.empty()) lines.push_back(line);
        if (end == text.size()) break;
    }
    return lines;
}

MultilineText::Key MultilineText::CurrentKey() const {
    Key k;
    k.text = text;
    k.language = LocaleService::HasInstance() ? LocaleService::Instance().CurrentLanguage()
                                              : LocaleService::DefaultLanguage;
    k.fontSize = fontSize;
    k.lineSpacing = lineSpacing;
    k.bold = bold;
    // Width and height are in canvas units; ppu turns them into pixels when the text is measured.
    engine::UiFrame f = engine::Canvas::FrameOf(gameObject());
    k.width = f.rect.w;
    k.height = f.rect.h;
    k.ppu = std::min(std::fabs(f.space.kx), std::fabs(f.space.ky));
    return k;
}

void MultilineText::SetText(const std::string& value) {
    text = value;
    Relayout();
}

void MultilineText::LateUpdate() {
    // SetMaxFontSize and direct writes to the public fields do not lay anything out themselves. A
    // new font size, for example, is picked up by this comparison.
    if (!_valid || !(CurrentKey() == _laidOut)) Relayout();
    // Colour and alignment may change at any time; they cost nothing to pass on.
    for (engine::Text* t : _lineTexts) {
        t->color = color;
        t->bold = bold;
        t->hAlign = hAlign;
    }
}

void MultilineText::Relayout() {
    engine::GameObject* self = gameObject();
    if (!self) return;
    Key k = CurrentKey();
    _laidOut = k;
    _valid = true;
    // Wrapping is measured in pixels: a width of 300 and a font size of 40 at a scale of 2 are
    // measured as 600 and 80. A scale of zero is replaced by 1, as it would reduce both to
    // nothing.
    float ppu = k.ppu > 0 ? k.ppu : 1;
    _lines = WrapTextLines(text, k.width * ppu, fontSize * ppu, bold, k.language, engine::Text::Measurer());

    while (_lineTexts.size() < _lines.size()) {
        engine::GameObject* o = engine::GameObject::Create("Line " + std::to_string(_lineTexts.size()), self);
        o->AddComponent<engine::RectTransform>();
        _lineTexts.push_back(o->AddComponent<engine::Text>());
    }
    float lineHeight = fontSize * lineSpacing;
    float block = lineHeight * static_cast<float>(_lines.size());
    // `top` is the height of the first line's upper edge above the bottom of the rectangle. With
    // font size 40 and spacing 1.3 a line is 52 high and three lines are 156. In a height of 300
    // the top is 300 for Start, 228 for Center and 156 for End; centred lines then begin at 228,
    // 176 and 124.
    float top = vAlign == engine::TextAlign::Center ? (k.height + block) / 2
              : vAlign == engine::TextAlign::End    ? block
                                                    : k.height;
    for (size_t i = 0; i < _lineTexts.size(); ++i) {
        engine::Text* t = _lineTexts[i];
        bool used = i < _lines.size();
        t->gameObject()->SetActive(used);
        if (!used) continue;
        auto* rect = t->GetComponent<engine::RectTransform>();
        // A strip across the whole width, its top `top - i·lineHeight` above the bottom.
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
        rect->pivot = {0.5f, 1};
        rect->sizeDelta = {0, lineHeight};
        rect->SetAnchoredPosition({0, top - lineHeight * static_cast<float>(i)});
        t->text = _lines[i];
        t->fontSize = fontSize;
        // Automatic sizing is off so that all lines keep one size; the wrapping has already made
        // them fit.
        t->autoSize = false;
        t->color = color;
        t->bold = bold;
        t->hAlign = hAlign;
        t->vAlign = engine::TextAlign::Center;
    }
}

void MultilineText::RemapReferences(const engine::CloneMap& map) {
    // The copied list still points at the original's line texts. Mapping it lets the clone write
    // to its own children, and clearing _valid forces a layout even when the key is unchanged.
    for (engine::Text*& t : _lineTexts) t = map.Map(t);
    _valid = false;
}

}  // namespace game
