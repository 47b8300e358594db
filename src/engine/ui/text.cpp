/*
 * Draws a text at a fixed size or at the largest whole size that fits its box. Draw resolves the
 * size in canvas units, then converts it to pixels; the search result is cached, as measuring is
 * repeated for each size tried.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"

namespace engine {

ITextMeasurer& Text::Measurer() {
    if (Engine* e = Engine::CurrentOrNull(); e && e->platform()) return e->platform()->Text();
    static ApproxTextMeasurer approx;
    return approx;
}

float Text::ResolveFontSize(Vec2 box, float ppu, const std::string& language) const {
    if (!autoSize) return fontSize;
    Cache& c = _cache;
    if (c.valid && c.text == text && c.language == language && c.box == box && c.ppu == ppu &&
        c.minSize == minSize && c.maxSize == maxSize && c.bold == bold)
        return c.result;
    ITextMeasurer& m = Measurer();
    auto fits = [&](float size) {
        Vec2 s = m.Measure(text, size * ppu, bold, language);
        // Half a pixel of slack absorbs rounding in the measured size.
        return s.x <= box.x + 0.5f && s.y <= box.y + 0.5f;
    };
    // Whole sizes, largest first: a binary search over [min, max].
    int lo = static_cast<int>(std::ceil(minSize)), hi = static_cast<int>(std::floor(maxSize));
    float result = minSize;
    // No whole number lies in the range, as with 10.2 to 10.8, so the minimum is used as it is.
    if (hi < lo) {
        result = minSize;
    } else if (fits(static_cast<float>(hi))) {
        result = static_cast<float>(hi);
    } else {
        // With sizes 10 to 60, 60 has already failed, so the search covers 10 to 59 and tries 34
        // first. If nothing fits, the smallest whole size stays, and the text may overflow.
        int best = lo;
        int a = lo, b = hi - 1;
        while (a <= b) {
            int mid = (a + b) / 2;
            if (fits(static_cast<float>(mid))) { best = mid; a = mid + 1; } else { b = mid - 1; }
        }
        result = static_cast<float>(best);
    }
    c = {text, language, box, ppu, fontSize, minSize, maxSize, result, bold, true};
    return result;
}

void Text::Draw(const UiDrawContext& ctx) {
    if (text.empty()) return;
    Color c = DrawColor(ctx);
    if (c.a <= 0.001f) return;
    float size = ResolveFontSize({ctx.screenRect.w, ctx.screenRect.h}, ctx.pixelsPerUnit, ctx.language);
    TextDraw t;
    t.text = text;
    t.pixelSize = size * ctx.pixelsPerUnit;
    t.box = ctx.screenRect;
    t.hAlign = hAlign;
    t.vAlign = vAlign;
    t.color = c;
    t.bold = bold;
    ctx.list.AddText(std::move(t));
}

}  // namespace engine
