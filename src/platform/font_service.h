#pragma once
// Fonts for every language the game speaks. Fontconfig picks a chain of faces per
// language (its own script first, then fallbacks for anything else); text is cut into
// runs by which face has the glyph, each run shaped by SDL_ttf (HarfBuzz), and the
// runs are set side by side on a common baseline. Measuring uses the same runs, so a
// measured width is the width that will be drawn.
#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"

namespace platform {

struct FontFace {
    std::string file;
    int index = 0;         // face inside a collection (.ttc)
    std::string family;
    bool synthBold = false;  // no bold face was found: embolden the regular one
    bool operator==(const FontFace& o) const { return file == o.file && index == o.index; }
};

// Finds the face fontconfig chooses for a pattern such as "Loma" or
// "Noto Sans CJK KR:lang=ko:weight=bold". False when fontconfig has nothing.
bool MatchFont(const std::string& pattern, FontFace& out);

class FontService final : public engine::ITextMeasurer {
public:
    FontService();
    ~FontService() override;
    FontService(const FontService&) = delete;
    FontService& operator=(const FontService&) = delete;

    // False when SDL_ttf could not start or no font at all was found.
    bool Ok() const { return ok_; }

    engine::Vec2 Measure(const std::string& utf8, float pixelSize, bool bold,
                         const std::string& language) override;

    // The text in white with coverage in alpha (tint it with a colour modulation), or
    // nullptr for empty text. The caller frees the surface.
    SDL_Surface* RenderWhite(const std::string& utf8, float pixelSize, bool bold,
                             const std::string& language);

    // The faces tried, in order, for a language ("English", "Japanese", ...).
    const std::vector<FontFace>& Chain(const std::string& language, bool bold);
    // Code points of the text that no face of the language's chain provides.
    std::vector<char32_t> Missing(const std::string& utf8, const std::string& language);

    struct Run {
        int face = 0;  // index in the chain
        std::string text;
    };
    std::vector<Run> SplitRuns(const std::string& utf8, float pixelSize, bool bold,
                               const std::string& language);

private:
    TTF_Font* Open(const FontFace& face, int px);
    int Px(float pixelSize) const;

    bool ok_ = false;
    std::map<std::string, std::vector<FontFace>> chains_;  // language + bold flag
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, engine::Vec2> measured_;
};

}  // namespace platform
