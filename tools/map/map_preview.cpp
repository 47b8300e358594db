// map_preview [path] out.png [--width W] [--ids]: draws the whole map to a PNG in the
// game's flat metro style (water, boroughs, region borders and locks, every possible
// rail in its line colour, stations as white discs with coloured rings, hubs larger).
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/map/map_content.h"

namespace {

using engine::Color;
using engine::Vec2;

constexpr unsigned kLinePalette[game::kConnectorColorCount] = {
    0x3DAE49, 0xE23B3B, 0x2F6FDB, 0xF28C28, 0x8E4BC9,
    0x8B5A2B, 0xF2C230, 0x1F3A7A, 0xE86FB0, 0x1E6B3A};
constexpr unsigned kAreaPalette[game::kAreaCount] = {0xECE6DC, 0xE6E0D3, 0xE9E4D8, 0xE3DED2, 0xE8E2D6};

class Canvas {
public:
    Canvas(SDL_Renderer* r, Vec2 worldMin, float scale, int height)
        : _r(r), _min(worldMin), _scale(scale), _height(height) {}

    SDL_FPoint Px(Vec2 p) const {
        return {(p.x - _min.x) * _scale, static_cast<float>(_height) - (p.y - _min.y) * _scale};
    }
    float Scale() const { return _scale; }

    void Triangles(const std::vector<SDL_FPoint>& pts, Color c) {
        if (pts.empty()) return;
        std::vector<SDL_Vertex> v(pts.size());
        SDL_Color col{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
        for (size_t i = 0; i < pts.size(); ++i) v[i] = {pts[i], col, {0, 0}};
        SDL_RenderGeometry(_r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
    }

    // Ear clipping; region outlines are small, so the quadratic cost does not matter.
    void Polygon(const std::vector<Vec2>& poly, Color c) {
        std::vector<SDL_FPoint> out;
        std::vector<int> idx(poly.size());
        for (size_t i = 0; i < poly.size(); ++i) idx[i] = static_cast<int>(i);
        bool ccw = game::PolygonArea(poly) > 0;
        auto cross = [&](Vec2 a, Vec2 b, Vec2 p) {
            return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        };
        int guard = 0;
        while (idx.size() > 3 && guard++ < 100000) {
            bool clipped = false;
            for (size_t k = 0; k < idx.size(); ++k) {
                Vec2 a = poly[idx[(k + idx.size() - 1) % idx.size()]], b = poly[idx[k]],
                     p = poly[idx[(k + 1) % idx.size()]];
                float cr = cross(a, b, p);
                if (ccw ? cr <= 0 : cr >= 0) continue;
                bool empty = true;
                for (int j : idx) {
                    Vec2 q = poly[j];
                    if (q == a || q == b || q == p) continue;
                    float c1 = cross(a, b, q), c2 = cross(b, p, q), c3 = cross(p, a, q);
                    if (ccw ? (c1 > 0 && c2 > 0 && c3 > 0) : (c1 < 0 && c2 < 0 && c3 < 0)) {
                        empty = false;
                        break;
                    }
                }
                if (!empty) continue;
                out.insert(out.end(), {Px(a), Px(b), Px(p)});
                idx.erase(idx.begin() + static_cast<long>(k));
                clipped = true;
                break;
            }
            if (!clipped) break;
        }
        if (idx.size() == 3) out.insert(out.end(), {Px(poly[idx[0]]), Px(poly[idx[1]]), Px(poly[idx[2]])});
        Triangles(out, c);
    }

    void Disc(Vec2 center, float radius, Color c) {
        auto p = Px(center);
        float r = radius * _scale;
        int n = std::clamp(static_cast<int>(r * 1.5f), 12, 64);
        std::vector<SDL_FPoint> out;
        for (int i = 0; i < n; ++i) {
            float a0 = 2 * float(M_PI) * i / n, a1 = 2 * float(M_PI) * (i + 1) / n;
            out.insert(out.end(), {p, {p.x + r * std::cos(a0), p.y + r * std::sin(a0)},
                                   {p.x + r * std::cos(a1), p.y + r * std::sin(a1)}});
        }
        Triangles(out, c);
    }

    void Line(Vec2 a, Vec2 b, float width, Color c, bool caps = true) {
        auto pa = Px(a), pb = Px(b);
        float dx = pb.x - pa.x, dy = pb.y - pa.y, l = std::sqrt(dx * dx + dy * dy);
        if (l < 1e-4f) return;
        float h = width * _scale / 2, nx = -dy / l * h, ny = dx / l * h;
        Triangles({{pa.x + nx, pa.y + ny}, {pb.x + nx, pb.y + ny}, {pb.x - nx, pb.y - ny},
                   {pa.x + nx, pa.y + ny}, {pb.x - nx, pb.y - ny}, {pa.x - nx, pa.y - ny}},
                  c);
        if (caps) {
            Disc(a, width / 2, c);
            Disc(b, width / 2, c);
        }
    }

    void Outline(const std::vector<Vec2>& poly, float width, Color c) {
        for (size_t i = 0; i < poly.size(); ++i) Line(poly[i], poly[(i + 1) % poly.size()], width, c);
    }

    // Digits in a 3x5 block font, centred on a map point.
    void Number(Vec2 at, int value, float cellPx, Color c) {
        static const char* glyph[10] = {"111101101101111", "010110010010111", "111001111100111",
                                        "111001111001111", "101101111001001", "111100111001111",
                                        "111100111101111", "111001001001001", "111101111101111",
                                        "111101111001111"};
        std::string text = std::to_string(value);
        auto p = Px(at);
        float w = (text.size() * 4 - 1) * cellPx;
        float x0 = p.x - w / 2, y0 = p.y - 2.5f * cellPx;
        std::vector<SDL_FPoint> out;
        for (size_t k = 0; k < text.size(); ++k) {
            const char* g = glyph[text[k] - '0'];
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col) {
                    if (g[row * 3 + col] != '1') continue;
                    float x = x0 + (k * 4 + col) * cellPx, y = y0 + row * cellPx;
                    out.insert(out.end(), {{x, y}, {x + cellPx, y}, {x + cellPx, y + cellPx},
                                           {x, y}, {x + cellPx, y + cellPx}, {x, y + cellPx}});
                }
        }
        Triangles(out, c);
    }

private:
    static Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255 + 0.5f); }

    SDL_Renderer* _r;
    Vec2 _min;
    float _scale;
    int _height;
};

int Usage() {
    std::fprintf(stderr, "usage: map_preview [map.json] out.png [--width W] [--ids]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace game;
    std::vector<std::string> files;
    int width = 1600;
    bool ids = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--width" && i + 1 < argc) {
            width = std::atoi(argv[++i]);
            if (width < 64 || width > 16384) return Usage();
        } else if (a == "--ids") {
            ids = true;
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage();
        } else {
            files.push_back(a);
        }
    }
    if (files.empty() || files.size() > 2) return Usage();
    std::string mapPath = files.size() == 2 ? files[0] : std::string(BOROUGHS_CONTENT_DIR) + "/Map/map.json";
    std::string outPath = files.back();

    MapContent map;
    try {
        map = MapContent::LoadFile(mapPath);
    } catch (const MapContentError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }

    Vec2 lo = map.camera.boundsMin, hi = map.camera.boundsMax;
    if (!(lo.x < hi.x && lo.y < hi.y)) {
        lo = {1e9f, 1e9f};
        hi = {-1e9f, -1e9f};
        for (const auto& a : map.areas)
            for (auto p : a.outline) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
        lo = lo - Vec2{2, 2};
        hi = hi + Vec2{2, 2};
    }
    float scale = width / (hi.x - lo.x);
    int height = static_cast<int>(std::ceil((hi.y - lo.y) * scale));

    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    Canvas cv(renderer, lo, scale, height);
    SDL_SetRenderDrawColor(renderer, 0xCF, 0xE3, 0xEE, 0xFF);
    SDL_RenderClear(renderer);

    for (const auto& a : map.areas) {
        Color land = Color::Hex(kAreaPalette[static_cast<int>(a.name) % kAreaCount]);
        cv.Outline(a.outline, 0.5f, Color::Hex(0xB9D4E2));  // a soft shore
        cv.Polygon(a.outline, land);
    }
    for (const auto& a : map.areas) {
        Color land = Color::Hex(kAreaPalette[static_cast<int>(a.name) % kAreaCount]);
        int k = 0;
        for (const auto& r : a.regions) {
            float shade = (k++ % 2) ? 0.985f : 1.0f;
            cv.Polygon(r.polygon, land * shade);
        }
        for (const auto& r : a.regions) cv.Outline(r.polygon, 0.06f, Color::Hex(0xC9BFAE));
        cv.Outline(a.outline, 0.12f, Color::Hex(0x9FB8C6));
    }
    // Locks
    for (const auto& a : map.areas)
        for (const auto& r : a.regions) {
            cv.Disc(r.lockPosition, 0.42f, Color::Hex(0xFFFFFF, 1));
            cv.Disc(r.lockPosition, 0.34f, Color::Hex(0x6E6A63));
            if (ids) cv.Number(r.lockPosition, r.id, std::max(1.f, scale * 0.07f), Color::Hex(0xFFFFFF));
        }
    // Rails between neighbours, each once.
    for (const auto& a : map.areas)
        for (const auto& r : a.regions)
            for (const auto& s : r.stations)
                for (const auto& n : s.neighbours) {
                    const auto* o = map.FindStation(n.id);
                    if (!o || o->id < s.id || o->color != s.color) continue;
                    float k = n.coefficient == 0 ? 1.f : n.coefficient;
                    cv.Line(s.position, o->position, 0.26f,
                            Color::Hex(kLinePalette[static_cast<int>(s.color)]) * k);
                }
    // Stations
    for (const auto& a : map.areas)
        for (const auto& r : a.regions)
            for (const auto& s : r.stations) {
                Color line = Color::Hex(kLinePalette[static_cast<int>(s.color)]);
                float rad = s.visual == StationVisual::Big ? 0.34f : 0.25f;
                cv.Disc(s.position, rad, line);
                cv.Disc(s.position, rad - 0.09f, Color::Hex(0xFFFFFF));
                if (s.kind == StationKind::Point) cv.Disc(s.position, 0.08f, line);
                if (ids)
                    cv.Number(s.position + Vec2{0, rad + 0.25f}, s.id, std::max(1.f, scale * 0.05f),
                              Color::Hex(0x333333));
            }
    // Tutorial pose marker
    cv.Outline({map.camera.tutorialPose + Vec2{-0.3f, 0}, map.camera.tutorialPose + Vec2{0, 0.3f},
                map.camera.tutorialPose + Vec2{0.3f, 0}, map.camera.tutorialPose + Vec2{0, -0.3f}},
               0.05f, Color::Hex(0x333333));

    SDL_RenderPresent(renderer);
    int rc = IMG_SavePNG(surface, outPath.c_str()) == 0 ? 0 : 1;
    if (rc) std::fprintf(stderr, "%s: cannot write PNG: %s\n", outPath.c_str(), SDL_GetError());
    else std::printf("wrote %s (%dx%d)\n", outPath.c_str(), width, height);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return rc;
}
