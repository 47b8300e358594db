/*
 * Turns UTF-8 text into a pixel size or a white picture, with fontconfig choosing the faces and
 * SDL_ttf drawing the glyphs. Chain lists the faces for a language and weight in order of
 * preference, and SplitRuns cuts a text into stretches that each use one of them. Measure and
 * RenderWhite walk the same runs and add up widths and heights in the same way, so a change to one
 * needs the same change in the other. Chains, open fonts and measured sizes are cached in the
 * service, and fonts stay open until it is destroyed.
 */
#include "platform/font_service.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/utf8.h"

namespace platform {

namespace {

// Fontconfig patterns per language, own script first. Every chain then gets the common
// fallbacks so that a stray word in another script (a language's own name in the
// language switch, say) still finds a glyph.
std::vector<std::string> PrimaryPatterns(const std::string& language) {
    // Language names must match exactly. The part after the colon is a fontconfig property that
    // favours faces covering that language.
    if (language == "Japanese") return {"Noto Sans CJK JP:lang=ja"};
    if (language == "ChineseSimplified") return {"Noto Sans CJK SC:lang=zh-cn"};
    if (language == "ChineseTraditional") return {"Noto Sans CJK TC:lang=zh-tw"};
    if (language == "Korean") return {"Noto Sans CJK KR:lang=ko"};
    // Loma has Thai and Latin digits in one face, so numbers sit on the same baseline.
    if (language == "Thai") return {"Loma:lang=th", "Noto Sans Thai:lang=th"};
    if (language == "Vietnamese") return {"Noto Sans:lang=vi", "DejaVu Sans:lang=vi"};
    if (language == "Russian") return {"Noto Sans:lang=ru", "DejaVu Sans:lang=ru"};
    // Any other name, English among them, gets the general faces.
    return {"Noto Sans", "DejaVu Sans"};
}

const std::vector<std::string>& CommonFallbacks() {
    static const std::vector<std::string> v = {
        "Noto Sans", "DejaVu Sans", "Noto Sans CJK JP:lang=ja", "Noto Sans CJK KR:lang=ko",
        "Loma:lang=th", "Noto Sans Symbols", "Noto Sans Symbols2", "sans-serif"};
    return v;
}

// Marks that belong to the letter before them: keep them in that letter's run when the
// face can draw them, so the shaper can place them.
bool IsMark(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || c == 0x0E31 || (c >= 0x0E34 && c <= 0x0E3A) ||
           (c >= 0x0E47 && c <= 0x0E4E) || (c >= 0x1AB0 && c <= 0x1AFF) ||
           (c >= 0x20D0 && c <= 0x20FF) || c == 0x200D || c == 0x200C;
}

// Characters every script uses; they stay in the current run when it can draw them.
bool IsNeutral(char32_t c) {
    // ASCII digits, spaces and punctuation count as neutral, but Latin letters do not, so a letter
    // is looked up from the front of the chain.
    return c < 0x80 ? !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                    : (c >= 0x2000 && c <= 0x206F) || c == 0x00A0;
}

// The ISO 15924 tag the shaper should use for a run.
const char* ScriptOf(const std::string& run) {
    // The first character of a known script decides for the whole run; digits and punctuation
    // before it are passed over, so "12 км" gives Cyrl.
    for (size_t i = 0; i < run.size();) {
        char32_t c = engine::NextCodePoint(run, i);
        if (c >= 0x0E00 && c <= 0x0E7F) return "Thai";
        if ((c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF) ||
            (c >= 0x3130 && c <= 0x318F))
            return "Hang";
        if (c >= 0x3040 && c <= 0x30FF) return "Hira";
        if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF)) return "Hani";
        if (c >= 0x0400 && c <= 0x04FF) return "Cyrl";
        if (c >= 0x0370 && c <= 0x03FF) return "Grek";
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F) ||
            (c >= 0x1E00 && c <= 0x1EFF))
            return "Latn";
    }
    return "Zyyy";
}

void AppendCodePoint(std::string& s, std::string_view src, size_t from, size_t to) {
    s.append(src.substr(from, to - from));
}

}  // namespace

// Fontconfig answers with the nearest face it has, so true does not mean that the family asked for
// is installed. The output is written only on success.
bool MatchFont(const std::string& pattern, FontFace& out) {
    FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (!pat) return false;
    // Both substitutions must be applied to the pattern before FcFontMatch, which relies on them.
    FcConfigSubstitute(nullptr, pat, FcMatchPattern);
    FcDefaultSubstitute(pat);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pat, &result);
    FcPatternDestroy(pat);
    if (!match) return false;
    FcChar8* file = nullptr;
    FcChar8* family = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR;
    bool ok = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file;
    if (ok) {
        // The string belongs to the match, so it is copied before the match is destroyed below.
        out.file = reinterpret_cast<const char*>(file);
        // The index selects a face inside a collection file; a match without one means the first
        // face.
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        out.index = index;
        out.family = FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch && family
                         ? reinterpret_cast<const char*>(family)
                         : "";
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // Bold was asked for but the face found is lighter than demibold, so SDL_ttf has to
        // thicken it. A regular face (80) is below demibold (180) and gets this; a true bold (200)
        // does not.
        out.synthBold = pattern.find("weight=bold") != std::string::npos &&
                        weight < FC_WEIGHT_DEMIBOLD;
    }
    FcPatternDestroy(match);
    return ok;
}

FontService::FontService() {
    if (!FcInit()) engine::Log::Error("Fonts: fontconfig could not start");
    if (TTF_Init() != 0) {
        engine::Log::Error(std::string("Fonts: SDL_ttf could not start: ") + TTF_GetError());
        return;
    }
    // This resolves and caches the English chain as a test that fontconfig can name at least one
    // face; no font file is opened yet.
    ok_ = !Chain("English", false).empty();
    if (!ok_) engine::Log::Error("Fonts: fontconfig found no font for English text");
}

FontService::~FontService() {
    // Fonts have to be closed before TTF_Quit shuts down the library they depend on.
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
    if (TTF_WasInit()) TTF_Quit();
}

const std::vector<FontFace>& FontService::Chain(const std::string& language, bool bold) {
    const std::string key = language + (bold ? "|b" : "|r");
    auto it = chains_.find(key);
    if (it != chains_.end()) return it->second;
    std::vector<FontFace> chain;
    std::vector<std::string> patterns = PrimaryPatterns(language);
    patterns.insert(patterns.end(), CommonFallbacks().begin(), CommonFallbacks().end());
    for (const std::string& p : patterns) {
        FontFace face;
        // MatchFont looks for this same weight text in the pattern to decide on synthetic bold, so
        // the two must stay in step.
        if (!MatchFont(bold ? p + ":weight=bold" : p, face)) continue;
        // Several patterns can resolve to one face. For English, "Noto Sans" comes from both
        // lists, and only its first, preferred place is kept.
        if (std::find(chain.begin(), chain.end(), face) != chain.end()) continue;
        chain.push_back(face);
    }
    return chains_.emplace(key, std::move(chain)).first->second;
}

int FontService::Px(float pixelSize) const {
    // Rounds, then limits the result: 31.6 gives 32, 0.3 gives 1 and 2500 gives 1000.
    return std::clamp(static_cast<int>(std::lround(pixelSize)), 1, 1000);
}

TTF_Font* FontService::Open(const FontFace& face, int px) {
    // Synthetic bold is a style set on the font object itself, so one file used both plain and
    // thickened needs two entries.
    auto key = std::make_tuple(face.file, face.index, px, face.synthBold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    // Point size at 72 dpi is the pixel size.
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), px, face.index);
    if (!font) {
        engine::Log::Warning("Fonts: cannot open " + face.file + ": " + TTF_GetError());
    } else {
        TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
        if (face.synthBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    }
    // A failed open is stored as null too, so the same face and size is neither retried nor warned
    // about again. Callers must check for null.
    fonts_.emplace(key, font);
    return font;
}

// A run's face is an index into the chain of this language and weight, so callers must look it up
// in that same chain.
std::vector<FontService::Run> FontService::SplitRuns(const std::string& utf8, float pixelSize,
                                                     bool bold, const std::string& language) {
    std::vector<Run> runs;
    const auto& chain = Chain(language, bold);
    if (chain.empty()) return runs;
    const int px = Px(pixelSize);
    // Fonts are opened as they are asked about, so a later face is loaded only when the earlier
    // ones lack a character.
    auto provides = [&](int f, char32_t c) {
        TTF_Font* font = Open(chain[static_cast<size_t>(f)], px);
        return font && TTF_GlyphIsProvided32(font, c) != 0;
    };
    std::string_view s = utf8;
    for (size_t i = 0; i < s.size();) {
        size_t start = i;
        char32_t c = engine::NextCodePoint(s, i);
        if (c == '\n' || c == '\r') c = ' ';
        int current = runs.empty() ? -1 : runs.back().face;
        int face = -1;
        // If a word fell back to face 3, the space after it stays there when that face has one,
        // while the next ordinary letter is searched from face 0 again.
        if (current >= 0 && (IsMark(c) || IsNeutral(c)) && provides(current, c)) {
            face = current;
        } else {
            for (int f = 0; f < static_cast<int>(chain.size()); ++f)
                if (provides(f, c)) {
                    face = f;
                    break;
                }
            if (face < 0) face = current >= 0 ? current : 0;  // drawn as the face's box
        }
        if (runs.empty() || runs.back().face != face) runs.push_back({face, {}});
        // The change to a space above only served the choice of face. The text is copied from the
        // source bytes, so a line break has to be replaced here as well.
        if (s[start] == '\n' || s[start] == '\r')
            runs.back().text.push_back(' ');
        else
            AppendCodePoint(runs.back().text, s, start, i);
    }
    return runs;
}

std::vector<char32_t> FontService::Missing(const std::string& utf8, const std::string& language) {
    std::vector<char32_t> missing;
    const auto& chain = Chain(language, false);
    for (size_t i = 0; i < utf8.size();) {
        char32_t c = engine::NextCodePoint(utf8, i);
        bool found = false;
        for (const FontFace& face : chain) {
            // Any size would do, since which glyphs a face has does not depend on it.
            TTF_Font* font = Open(face, 32);
            if (font && TTF_GlyphIsProvided32(font, c)) {
                found = true;
                break;
            }
        }
        // Characters are listed in text order, once for each time they occur.
        if (!found) missing.push_back(c);
    }
    return missing;
}

engine::Vec2 FontService::Measure(const std::string& utf8, float pixelSize, bool bold,
                                  const std::string& language) {
    if (utf8.empty()) return {};
    // Without usable fonts the layout still gets an estimated size.
    if (!ok_) return engine::ApproxTextMeasurer().Measure(utf8, pixelSize, bold, language);
    const int px = Px(pixelSize);
    std::string key = utf8;
    // The separator keeps text and size apart: without it, "1" at 23 pixels and "12" at 3 pixels
    // would both begin with "123".
    key += '\x1f';
    key += std::to_string(px);
    key += bold ? 'b' : 'r';
    key += language;
    auto it = measured_.find(key);
    if (it != measured_.end()) return it->second;

    // SplitRuns asks for the same chain below and finds it cached, so nothing is inserted while
    // this reference is held.
    const auto& chain = Chain(language, bold);
    int width = 0, ascent = 0, descent = 0;
    for (const Run& run : SplitRuns(utf8, pixelSize, bold, language)) {
        TTF_Font* font = Open(chain[static_cast<size_t>(run.face)], px);
        if (!font) continue;
        // The font object is shared through the cache and keeps its last script, so the script is
        // set for each run before measuring.
        TTF_SetFontScriptName(font, ScriptOf(run.text));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(font, run.text.c_str(), &w, &h) == 0) width += w;
        ascent = std::max(ascent, TTF_FontAscent(font));
        descent = std::max(descent, -TTF_FontDescent(font));
    }
    engine::Vec2 size{static_cast<float>(width), static_cast<float>(ascent + descent)};
    // The cache is emptied whole once it holds more than 8192 sizes, which bounds its growth as
    // texts change.
    if (measured_.size() > 8192) measured_.clear();
    measured_.emplace(std::move(key), size);
    return size;
}

// The caller owns the returned surface and must free it. Null comes back for empty text, for
// missing fonts or when nothing could be drawn.
SDL_Surface* FontService::RenderWhite(const std::string& utf8, float pixelSize, bool bold,
                                      const std::string& language) {
    if (utf8.empty() || !ok_) return nullptr;
    const int px = Px(pixelSize);
    const auto& chain = Chain(language, bold);
    struct Piece {
        SDL_Surface* surface;
        int ascent;
    };
    // The runs are drawn first and joined afterwards, because the full width and the common
    // baseline are known only after the last one.
    std::vector<Piece> pieces;
    int width = 0, ascent = 0, descent = 0;
    const SDL_Color white{255, 255, 255, 255};
    for (const Run& run : SplitRuns(utf8, pixelSize, bold, language)) {
        TTF_Font* font = Open(chain[static_cast<size_t>(run.face)], px);
        if (!font) continue;
        TTF_SetFontScriptName(font, ScriptOf(run.text));
        ascent = std::max(ascent, TTF_FontAscent(font));
        descent = std::max(descent, -TTF_FontDescent(font));
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, run.text.c_str(), white);
        if (!s) continue;
        pieces.push_back({s, TTF_FontAscent(font)});
        width += s->w;
    }
    SDL_Surface* out = nullptr;
    if (width > 0 && ascent + descent > 0) {
        out = SDL_CreateRGBSurfaceWithFormat(0, width, ascent + descent, 32,
                                             SDL_PIXELFORMAT_ARGB8888);
    }
    if (out) {
        // Transparent white underneath, so blending the runs keeps the colour white.
        SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
        int x = 0;
        for (const Piece& p : pieces) {
            SDL_SetSurfaceBlendMode(p.surface, SDL_BLENDMODE_BLEND);
            // Lowers each piece so that the baselines meet: with a common ascent of 30, a piece
            // whose ascent is 26 starts 4 pixels down.
            SDL_Rect dst{x, ascent - p.ascent, p.surface->w, p.surface->h};
            SDL_BlitSurface(p.surface, nullptr, out, &dst);
            x += p.surface->w;
        }
    }
    // The pieces are freed even when the joined surface could not be made.
    for (const Piece& p : pieces) SDL_FreeSurface(p.surface);
    return out;
}

}  // namespace platform
