#include <cstdint>

#include "engine/render/draw_list.h"
#include "engine/render/utf8.h"

namespace engine {

namespace {

bool IsCombining(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) ||                   // Latin diacritics (Vietnamese)
           c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||    // Thai vowels above and below
           (c >= 0x0E47 && c <= 0x0E4E) ||                   // Thai tone marks
           c == 0x200B || c == 0x200C || c == 0x200D;        // zero-width spaces and joiners
}

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) ||   // Hangul jamo
           (c >= 0x2E80 && c <= 0x303E) ||   // CJK radicals, punctuation
           (c >= 0x3041 && c <= 0x33FF) ||   // kana, CJK symbols
           (c >= 0x3400 && c <= 0x4DBF) ||   // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||   // CJK unified ideographs
           (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul syllables
           (c >= 0xF900 && c <= 0xFAFF) ||   // CJK compatibility ideographs
           (c >= 0xFF00 && c <= 0xFF60) ||   // full-width forms
           (c >= 0x20000 && c <= 0x3FFFD);
}

}  // namespace

Vec2 ApproxTextMeasurer::Measure(const std::string& utf8, float pixelSize, bool bold,
                                 const std::string& /*language*/) {
    float em = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = NextCodePoint(utf8, i);
        if (IsCombining(c)) continue;
        em += IsWide(c) ? 1.0f : c == U' ' ? 0.28f : 0.56f;
    }
    if (bold) em *= 1.05f;
    return {em * pixelSize, utf8.empty() ? 0.f : pixelSize * 1.36f};
}

}  // namespace engine
