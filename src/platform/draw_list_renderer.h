#pragma once
// Draws an engine DrawList on any SDL renderer: the window's and the headless
// software renderer share this code, so what a screenshot shows is what a player sees.
#include <SDL.h>

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/draw_list.h"
#include "platform/font_service.h"

namespace platform {

class DrawListRenderer {
public:
    DrawListRenderer(SDL_Renderer* renderer, FontService& fonts, size_t textCacheEntries = 512);
    ~DrawListRenderer();
    DrawListRenderer(const DrawListRenderer&) = delete;
    DrawListRenderer& operator=(const DrawListRenderer&) = delete;

    // Clears to the list's colour and draws every command in order (no present).
    void Draw(const engine::DrawList& list);

    size_t CachedTexts() const { return lru_.size(); }

private:
    struct CachedText {
        std::string key;
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        // Software renderer only: the white picture kept, and a copy in the colour last
        // asked for. Tinting while copying costs the software renderer about three times
        // a plain copy; a text mostly keeps its colour, so the tinted copy is reused.
        SDL_Surface* white = nullptr;
        SDL_Texture* tinted = nullptr;
        SDL_Color tint{0, 0, 0, 0};
    };
    CachedText* TextTexture(const engine::TextDraw& t, const std::string& language);
    SDL_Texture* Tinted(CachedText& c, SDL_Color color);
    static void Release(CachedText& c);
    void DrawText(const engine::TextDraw& t, const std::string& language);
    void Geometry(const SDL_Vertex* v, size_t count);
    void DrawOpaqueSoftware(uint32_t first, uint32_t count);
    // Draws the triangles that reach the target.
    void DrawVisible(uint32_t first, uint32_t count);
    void AddVisible(const SDL_Vertex* triangle);  // to pending_ unless off the target

    SDL_Renderer* renderer_;
    bool software_ = false;  // SDL's software renderer: rectangles are filled as such
    FontService& fonts_;
    size_t capacity_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_Vertex> pending_;  // triangles gathered between two rectangles
    std::vector<SDL_Vertex> split_;    // the pieces of one long quad
    int width_ = 0, height_ = 0;       // the target, for culling
    // Most recently used first. Text is cached in white and tinted when drawn, so a
    // colour tween does not fill the cache.
    std::list<CachedText> lru_;
    std::unordered_map<std::string, std::list<CachedText>::iterator> index_;
};

}  // namespace platform
