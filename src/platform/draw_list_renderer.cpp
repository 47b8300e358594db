#include "platform/draw_list_renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace platform {

namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Whether the six vertices at `v` are two triangles in one colour that together make an
// axis-aligned rectangle (split along a diagonal); if so, its corners.
bool RectPair(const SDL_Vertex* v, float& x0, float& y0, float& x1, float& y1) {
    for (int i = 1; i < 6; ++i)
        if (!SameColor(v[i].color, v[0].color)) return false;
    x0 = x1 = v[0].position.x;
    y0 = y1 = v[0].position.y;
    for (int i = 1; i < 6; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (!(x1 > x0 && y1 > y0)) return false;
    // Every corner on the rectangle's corners; each triangle leaves out one corner, and
    // the two left-out corners are opposite, so the triangles meet along a diagonal.
    int missing[2];
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int i = 0; i < 3; ++i) {
            const SDL_FPoint p = v[t * 3 + i].position;
            const bool left = p.x == x0, right = p.x == x1, top = p.y == y0, bottom = p.y == y1;
            if (!(left || right) || !(top || bottom)) return false;
            seen |= 1 << ((right ? 1 : 0) | (bottom ? 2 : 0));
        }
        if (std::popcount(static_cast<unsigned>(seen)) != 3) return false;
        missing[t] = std::countr_zero(static_cast<unsigned>(~seen & 0xF));
    }
    return (missing[0] ^ missing[1]) == 3;
}

// The software renderer's cost of a triangle, in pixels of its bounding box: what it
// spends on one triangle whatever its size.
constexpr float kTriangleCost = 200;

// If the six vertices at `v` are a rectangle drawn as two triangles (a, b, c) and
// (a, c, d) in one colour, long and thin enough that shorter pieces cost the software
// renderer less, appends those pieces and returns true.
bool SplitLongQuad(const SDL_Vertex* v, std::vector<SDL_Vertex>& out) {
    auto same = [](SDL_FPoint p, SDL_FPoint q) { return p.x == q.x && p.y == q.y; };
    if (!same(v[3].position, v[0].position) || !same(v[4].position, v[2].position)) return false;
    for (int i = 1; i < 6; ++i)
        if (!SameColor(v[i].color, v[0].color)) return false;
    SDL_FPoint a = v[0].position, b = v[1].position, c = v[2].position, d = v[5].position;
    // Only a rectangle: a thick line's piece. Its long sides border nothing else of the
    // shape, so cutting them leaves no crack; two triangles of a bigger mesh that happen
    // to make some other quad may share their sides with its other triangles.
    {
        const float abx = b.x - a.x, aby = b.y - a.y, adx = d.x - a.x, ady = d.y - a.y;
        const float ab = std::sqrt(abx * abx + aby * aby), ad = std::sqrt(adx * adx + ady * ady);
        const float ex = b.x + d.x - a.x - c.x, ey = b.y + d.y - a.y - c.y;
        if (!(ab > 0 && ad > 0) || std::fabs(abx * adx + aby * ady) > 1e-3f * ab * ad ||
            std::sqrt(ex * ex + ey * ey) > 1e-3f * (ab + ad))
            return false;
    }
    // a-b and d-c are the long sides when the quad is a thick line's piece; else a-d, b-c.
    auto len2 = [](SDL_FPoint p, SDL_FPoint q) { return (q.x - p.x) * (q.x - p.x) + (q.y - p.y) * (q.y - p.y); };
    if (len2(a, d) > len2(a, b)) {
        std::swap(b, d);  // now a-b, d-c long (the winding turns round; the renderer draws both)
    }
    const float ux = std::fabs(b.x - a.x), uy = std::fabs(b.y - a.y);
    const float vx = std::fabs(d.x - a.x), vy = std::fabs(d.y - a.y);
    auto cost = [&](int k) {
        const float kf = static_cast<float>(k);
        return 2 * kf * (kTriangleCost + (ux / kf + vx) * (uy / kf + vy));
    };
    // cost(k) = 2 (k (kTriangleCost + vx vy) + ux uy / k) + a constant: least near
    // k = sqrt(ux uy / (kTriangleCost + vx vy)).
    const float ideal = std::sqrt(ux * uy / (kTriangleCost + vx * vy));
    if (!(ideal >= 1.5f)) return false;
    const int low = std::min(64, static_cast<int>(ideal));
    const int best = cost(low) <= cost(low + 1) || low == 64 ? low : low + 1;
    const float bestCost = cost(best);
    // Not worth it unless clearly cheaper: the cut moves the line's edges by a part of a
    // pixel where the pieces meet them.
    if (best == 1 || bestCost > 0.8f * cost(1)) return false;
    SDL_Vertex p = v[0];
    auto at = [&](SDL_FPoint from, SDL_FPoint to, int j) {
        const float t = static_cast<float>(j) / static_cast<float>(best);
        SDL_Vertex q = p;
        q.position = j == best ? to : SDL_FPoint{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
        return q;
    };
    SDL_Vertex s0 = at(a, b, 0), t0 = at(d, c, 0);
    for (int j = 1; j <= best; ++j) {
        const SDL_Vertex s1 = at(a, b, j), t1 = at(d, c, j);
        out.push_back(s0);
        out.push_back(s1);
        out.push_back(t1);
        out.push_back(s0);
        out.push_back(t1);
        out.push_back(t0);
        s0 = s1;
        t0 = t1;
    }
    return true;
}

}  // namespace

DrawListRenderer::DrawListRenderer(SDL_Renderer* renderer, FontService& fonts,
                                   size_t textCacheEntries)
    : renderer_(renderer), fonts_(fonts), capacity_(std::max<size_t>(textCacheEntries, 1)) {
    SDL_RendererInfo info;
    software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawListRenderer::~DrawListRenderer() {
    for (CachedText& c : lru_) Release(c);
}

void DrawListRenderer::Release(CachedText& c) {
    if (c.texture) SDL_DestroyTexture(c.texture);
    if (c.tinted) SDL_DestroyTexture(c.tinted);
    if (c.white) SDL_FreeSurface(c.white);
    c.texture = c.tinted = nullptr;
    c.white = nullptr;
}

SDL_Texture* DrawListRenderer::Tinted(CachedText& c, SDL_Color color) {
    if (c.tinted && c.tint.r == color.r && c.tint.g == color.g && c.tint.b == color.b) return c.tinted;
    if (c.tinted) SDL_DestroyTexture(c.tinted);
    c.tinted = nullptr;
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(c.white, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!copy) return nullptr;
    // The same product the renderer's colour modulation takes.
    if (SDL_LockSurface(copy) == 0) {
        for (int y = 0; y < copy->h; ++y) {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
            for (int x = 0; x < copy->w; ++x) {
                const Uint32 p = row[x];
                const Uint32 r = ((p >> 16) & 0xFF) * color.r / 255, g = ((p >> 8) & 0xFF) * color.g / 255,
                             b = (p & 0xFF) * color.b / 255;
                row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
            }
        }
        SDL_UnlockSurface(copy);
    }
    c.tinted = SDL_CreateTextureFromSurface(renderer_, copy);
    SDL_FreeSurface(copy);
    if (c.tinted) SDL_SetTextureBlendMode(c.tinted, SDL_BLENDMODE_BLEND);
    c.tint = color;
    return c.tinted;
}

void DrawListRenderer::Draw(const engine::DrawList& list) {
    const engine::Color& cc = list.clearColor;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(cc.r), Byte(cc.g), Byte(cc.b), 255);
    SDL_RenderClear(renderer_);
    // Culling keeps to the larger of the list's and the renderer's size, so it never
    // drops what a scaled output would show.
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) outW = outH = 0;
    width_ = std::max(list.width, outW);
    height_ = std::max(list.height, outH);
    if (width_ <= 0 || height_ <= 0) width_ = height_ = 1 << 20;  // size unknown: keep all

    vertices_.resize(list.vertices.size());
    engine::Color last{-1, -1, -1, -1};
    SDL_Color lastBytes{0, 0, 0, 0};
    for (size_t i = 0; i < list.vertices.size(); ++i) {
        const engine::Vertex& v = list.vertices[i];
        vertices_[i].position = {v.pos.x, v.pos.y};
        // Shapes come in one colour: convert only when it changes.
        if (!(v.color.r == last.r && v.color.g == last.g && v.color.b == last.b && v.color.a == last.a)) {
            last = v.color;
            lastBytes = {Byte(v.color.r), Byte(v.color.g), Byte(v.color.b), Byte(v.color.a)};
        }
        vertices_[i].color = lastBytes;
        vertices_[i].tex_coord = {0, 0};
    }
    for (const engine::DrawCmd& cmd : list.cmds) {
        if (cmd.kind == engine::DrawCmd::Kind::Triangles) {
            if (cmd.count < 3 || cmd.first + cmd.count > vertices_.size()) continue;
            // Blending costs about half the software renderer's speed: only when asked.
            SDL_SetRenderDrawBlendMode(renderer_,
                                       cmd.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            const uint32_t n = cmd.count - cmd.count % 3;
            if (software_ && !cmd.blend) DrawOpaqueSoftware(cmd.first, n);
            else DrawVisible(cmd.first, n);
        } else if (cmd.text < list.texts.size()) {
            DrawText(list.texts[cmd.text], list.language);
        }
    }
}

void DrawListRenderer::Geometry(const SDL_Vertex* v, size_t count) {
    if (count >= 3) SDL_RenderGeometry(renderer_, nullptr, v, static_cast<int>(count), nullptr, 0);
}

void DrawListRenderer::DrawOpaqueSoftware(uint32_t first, uint32_t count) {
    // The software renderer tests every pixel of a triangle's bounding box but fills a
    // rectangle row by row. Pairs of triangles that make an axis-aligned rectangle (the
    // banded surfaces, straight rails, panels) are filled as rectangles; its triangles
    // snap their corners to whole pixels by dropping the fraction, so the rectangle's
    // edges are cut the same way and meet the triangles beside them without a seam. Long
    // slanted quads (rails, borders, the shore) are cut across into shorter ones, whose
    // boxes hold far fewer pixels outside the line.
    const uint32_t end = first + count;
    const SDL_Vertex* v = vertices_.data();
    pending_.clear();
    uint32_t i = first;
    for (; i + 6 <= end;) {
        float x0, y0, x1, y1;
        if (RectPair(v + i, x0, y0, x1, y1)) {
            Geometry(pending_.data(), pending_.size());
            pending_.clear();
            // Edges off the target are pulled in to just outside it (whole numbers, so
            // the cut of the edges on it stays the same) before they become ints.
            const float w = static_cast<float>(width_) + 1, h = static_cast<float>(height_) + 1;
            x0 = std::clamp(x0, -1.f, w);
            x1 = std::clamp(x1, -1.f, w);
            y0 = std::clamp(y0, -1.f, h);
            y1 = std::clamp(y1, -1.f, h);
            const int ix0 = static_cast<int>(x0), iy0 = static_cast<int>(y0);
            const SDL_Rect rect{ix0, iy0, static_cast<int>(x1) - ix0, static_cast<int>(y1) - iy0};
            if (rect.w > 0 && rect.h > 0) {
                const SDL_Color c = v[i].color;
                SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRect(renderer_, &rect);
            }
            i += 6;
        } else if (SplitLongQuad(v + i, split_)) {
            for (size_t k = 0; k + 3 <= split_.size(); k += 3) AddVisible(split_.data() + k);
            split_.clear();
            i += 6;
        } else {
            AddVisible(v + i);
            i += 3;
        }
    }
    for (; i + 3 <= end; i += 3) AddVisible(v + i);
    Geometry(pending_.data(), pending_.size());
}

void DrawListRenderer::AddVisible(const SDL_Vertex* t) {
    // Long outlines (coasts, borders, the shore) lie mostly off the screen at play zoom;
    // a triangle outside it still costs the renderer its set-up (a blended one far more).
    const float x0 = std::min({t[0].position.x, t[1].position.x, t[2].position.x});
    const float x1 = std::max({t[0].position.x, t[1].position.x, t[2].position.x});
    const float y0 = std::min({t[0].position.y, t[1].position.y, t[2].position.y});
    const float y1 = std::max({t[0].position.y, t[1].position.y, t[2].position.y});
    if (x1 < 0 || y1 < 0 || x0 > static_cast<float>(width_) || y0 > static_cast<float>(height_)) return;
    pending_.insert(pending_.end(), t, t + 3);
}

void DrawListRenderer::DrawVisible(uint32_t first, uint32_t count) {
    pending_.clear();
    for (uint32_t i = first; i + 3 <= first + count; i += 3) AddVisible(vertices_.data() + i);
    Geometry(pending_.data(), pending_.size());
}

DrawListRenderer::CachedText* DrawListRenderer::TextTexture(const engine::TextDraw& t,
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
        if (software_) entry.white = surface;
        else SDL_FreeSurface(surface);
        if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    lru_.push_front(std::move(entry));
    index_[key] = lru_.begin();
    while (lru_.size() > capacity_) {
        CachedText& old = lru_.back();
        Release(old);
        index_.erase(old.key);
        lru_.pop_back();
    }
    return &lru_.front();
}

void DrawListRenderer::DrawText(const engine::TextDraw& t, const std::string& language) {
    if (t.text.empty() || t.color.a <= 0.f) return;
    CachedText* c = TextTexture(t, language);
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
    const SDL_Color color{Byte(t.color.r), Byte(t.color.g), Byte(t.color.b), Byte(t.color.a)};
    if (c->white) {
        if (SDL_Texture* tinted = Tinted(*c, color)) {
            SDL_SetTextureAlphaMod(tinted, color.a);
            SDL_RenderCopy(renderer_, tinted, nullptr, &dst);
            return;
        }
    }
    SDL_SetTextureColorMod(c->texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(c->texture, color.a);
    SDL_RenderCopy(renderer_, c->texture, nullptr, &dst);
}

}  // namespace platform
