#pragma once
// What one frame hands to the backend: triangles already in screen pixels, and text.
// Everything the game draws is tessellated on the engine side (see shapes.h), so a
// backend only has to draw coloured triangles and shape text.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

struct Vertex {
    Vec2 pos;  // screen pixels, origin top-left
    Color color;
};

enum class TextAlign { Start, Center, End };

struct TextDraw {
    std::string text;   // UTF-8
    float pixelSize = 32;
    Rect box;           // screen pixels; the text is placed inside by the alignment
    TextAlign hAlign = TextAlign::Center;
    TextAlign vAlign = TextAlign::Center;
    Color color;
    bool bold = false;
};

struct DrawCmd {
    enum class Kind : uint8_t { Triangles, Text };
    Kind kind = Kind::Triangles;
    bool blend = false;      // some vertex is translucent: the backend must blend
    uint32_t first = 0;      // Triangles: range in DrawList::vertices (3 per triangle)
    uint32_t count = 0;
    uint32_t text = 0;       // Text: index in DrawList::texts
};

struct DrawList {
    int width = 0, height = 0;  // target size in pixels
    Color clearColor{0.85f, 0.91f, 0.95f, 1};
    std::string language = "English";  // picks the font fallback chain for text
    std::vector<Vertex> vertices;
    std::vector<TextDraw> texts;
    std::vector<DrawCmd> cmds;

    void Clear() { vertices.clear(); texts.clear(); cmds.clear(); }

    // Appends triangles; merges with the previous command when both are triangles of
    // the same kind (opaque or translucent). Opaque runs stay apart from translucent
    // ones because blending a whole merged run would cost the software renderer dearly.
    void AddTriangles(const Vertex* v, size_t n) {
        if (n == 0) return;
        bool translucent = false;
        for (size_t i = 0; i < n; ++i) translucent |= v[i].color.a < 0.999f;
        if (!cmds.empty() && cmds.back().kind == DrawCmd::Kind::Triangles &&
            cmds.back().blend == translucent &&
            cmds.back().first + cmds.back().count == vertices.size()) {
            cmds.back().count += static_cast<uint32_t>(n);
        } else {
            DrawCmd c;
            c.kind = DrawCmd::Kind::Triangles;
            c.first = static_cast<uint32_t>(vertices.size());
            c.count = static_cast<uint32_t>(n);
            c.blend = translucent;
            cmds.push_back(c);
        }
        vertices.insert(vertices.end(), v, v + n);
    }
    void AddText(TextDraw t) {
        DrawCmd c;
        c.kind = DrawCmd::Kind::Text;
        c.text = static_cast<uint32_t>(texts.size());
        c.blend = true;
        texts.push_back(std::move(t));
        cmds.push_back(c);
    }
};

// Measures text as the backend will draw it; UI layout and automatic font sizing use it.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    // Width and height in pixels of one line of text at the given pixel size.
    virtual Vec2 Measure(const std::string& utf8, float pixelSize, bool bold,
                         const std::string& language) = 0;
};

// A measurer that needs no fonts: a fixed advance per code point. Used when no font
// backend is present (pure logic tests).
class ApproxTextMeasurer final : public ITextMeasurer {
public:
    Vec2 Measure(const std::string& utf8, float pixelSize, bool bold,
                 const std::string& language) override;
};

}  // namespace engine
