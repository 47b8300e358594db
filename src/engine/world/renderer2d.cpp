/*
 * Helpers the renderers share for colouring their triangles and mapping them to the screen.
 */
#include "engine/world/renderer2d.h"

namespace engine {

Color ApplyMaterial(Material m, Color c) {
    if (m == Material::Grey) {
        // A weighted brightness: pure red (1, 0, 0) gives 0.299 in each channel.
        float l = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return {l, l, l, c.a};
    }
    return c;
}

void EmitMapped(const std::vector<Vec2>& local, const Affine2& map, Color c, std::vector<Vertex>& out) {
    size_t base = out.size();
    out.resize(base + local.size());
    for (size_t i = 0; i < local.size(); ++i) out[base + i] = {map(local[i]), c};
}

}  // namespace engine
