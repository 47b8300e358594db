#include "platform/draw_list_renderer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontService& fonts,
                                   size_t textCacheEntries)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<size_t>(textCacheEntries, 1)) {}

DrawListRenderer::~DrawListRenderer() {
    for (CachedText& c : lru_)
        if (c.texture) SDL_DestroyTexture(c.texture);
}

void DrawListRenderer::Draw(const engine::DrawList& list) {
    const engine::Color& cc = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(cc.r), Byte(cc.g), Byte(cc.b), 255);
    SDL_RenderClear(renderer_);

    vertices_.resize(list.vertices.size());
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const engine::Vertex& v = list.vertices[i];
        vertices_[i].position = {v.pos.x, v.pos.y};
        vertices_[i].color = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
        vertices_[i].tex_coord = {0, 0};
    }
    for (const engine::DrawCmd& cmd : list.cmds) {
        if (cmd.kind == engine::DrawCmd::Kind::Triangles) {
            if (cmd.count < 3 || cmd.first + cmd.count > vertices_.size()) continue;
            // Blending costs about half the software renderer's speed: only when asked.
            SDL_SetRenderDrawBlendMode(renderer_,
                                       cmd.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + cmd.first,
                               static_cast<int>(cmd.count - cmd.count % 3), nullptr, 0);
        } else if (cmd.text < list.texts.size()) {
            DrawText(list.texts[cmd.text], list.language);
        }
    }
}

const DrawListRenderer::CachedText* DrawListRenderer::TextTexture(const engine::TextDraw& t,
                                                                  const std::string& language) {
    std::string key = t.text;
    key += '\x1f';
    key += std::to_string(std::lround(t.pixelSize));
    key += t.bold ? 'b' : 'r';
    key += language;
    auto it = index_.find(key);
    if (it != index_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second);
        return &*it->second;
    }
    SDL_Surface* surface = fonts_.RenderWhite(t.text, t.pixelSize, t.bold, language);
    CachedText entry;
    entry.key = key;
    if (surface) {
        entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.w = surface->w;
        entry.h = surface->h;
        SDL_FreeSurface(surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    lru_.push_front(std::move(entry));
    index_[key] = lru_.begin();
    while (lru_.size() > capacity_) {
        CachedText& old = lru_.back();
        if (old.texture) SDL_DestroyTexture(old.texture);
        index_.erase(old.key);
        lru_.pop_back();
    }
    return &lru_.front();
}

void DrawListRenderer::DrawText(const engine::TextDraw& t, const std::string& language) {
    if (t.text.empty() || t.color.a <= 0.f) return;
    const CachedText* c = TextTexture(t, language);
    if (!c || !c->texture) return;
    auto place = [](engine::TextAlign a, float start, float extent, int size) {
        switch (a) {
            case engine::TextAlign::Start: return start;
            case engine::TextAlign::End: return start + extent - static_cast<float>(size);
            default: return start + (extent - static_cast<float>(size)) * 0.5f;
        }
    };
    SDL_Rect dst{static_cast<int>(std::lround(place(t.hAlign, t.box.x, t.box.w, c->w))),
                 static_cast<int>(std::lround(place(t.vAlign, t.box.y, t.box.h, c->h))), c->w,
                 c->h};
    SDL_SetTextureColorMod(c->texture, Byte(t.color.r), Byte(t.color.g), Byte(t.color.b));
    SDL_SetTextureAlphaMod(c->texture, Byte(t.color.a));
    SDL_RenderCopy(renderer_, c->texture, nullptr, &dst);
}

}  // namespace platform
