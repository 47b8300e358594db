/*
 * Draws a station as a background disc, a smaller face disc and the line's number in strokes.
 * Build creates the sprites once and must run before Sync has any effect; Sync then copies
 * colours, orders and sizes from the VisualStation, which stays the source of the station's state.
 * The visual's concrete type decides the proportions: a point station's face follows its
 * stationScale, a big station's face has a fixed share of its background.
 */
#include "game/network/station_view.h"

#include <array>
#include <cmath>

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "game/map/map_view.h"
#include "game/network/connector.h"
#include "game/network/sorting_order_calculator.h"
#include "game/network/visual_station.h"

namespace game {
namespace {

using engine::Vec2;
using Strokes = std::vector<std::vector<Vec2>>;

// An oval as a closed stroke (the caller closes it by repeating the first point).
std::vector<Vec2> Oval(Vec2 c, float rx, float ry, int n = 16) {
    // Both ends of the range are included, so n = 16 gives 17 points, the last one a full turn on
    // and back at the first.
    std::vector<Vec2> p;
    for (int i = 0; i <= n; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return p;
}

// Negating both coordinates is a half turn about the origin, (0.24, 0.44) becoming (-0.24, -0.44).
// The digits are centred there, so a turned six is a nine in the same box.
std::vector<Vec2> Turned(std::vector<Vec2> p) {
    for (Vec2& v : p) v = -v;
    return p;
}

// Digits drawn in a box about 0.6 wide and 1 high, single strokes where possible.
std::array<Strokes, kConnectorColorCount> MakeDigits() {
    const std::vector<Vec2> six = {{0.24f, 0.44f}, {0.05f, 0.5f},   {-0.17f, 0.4f}, {-0.28f, 0.1f},
                                   {-0.28f, -0.25f}, {-0.18f, -0.44f}, {0, -0.5f},    {0.18f, -0.44f},
                                   {0.28f, -0.26f}, {0.2f, -0.06f},   {0, 0},        {-0.2f, -0.06f},
                                   {-0.28f, -0.2f}};
    // Slot i holds the number i + 1, and the slot is picked by the colour's enum value, so the
    // order of ConnectorColor decides which line gets which number.
    std::array<Strokes, kConnectorColorCount> d;
    d[0] = {{{-0.2f, 0.3f}, {0.02f, 0.5f}, {0.02f, -0.5f}}};
    d[1] = {{{-0.27f, 0.25f}, {-0.18f, 0.43f}, {0, 0.5f}, {0.18f, 0.43f}, {0.27f, 0.26f}, {0.2f, 0.06f},
             {-0.28f, -0.5f}, {0.3f, -0.5f}}};
    d[2] = {{{-0.27f, 0.5f}, {0.27f, 0.5f}, {-0.02f, 0.1f}, {0.18f, 0.05f}, {0.29f, -0.15f}, {0.22f, -0.4f},
             {0, -0.5f}, {-0.2f, -0.45f}, {-0.3f, -0.3f}}};
    d[3] = {{{0.14f, -0.5f}, {0.14f, 0.5f}, {-0.3f, -0.18f}, {0.32f, -0.18f}}};
    d[4] = {{{0.27f, 0.5f}, {-0.2f, 0.5f}, {-0.25f, 0.06f}, {0, 0.12f}, {0.2f, 0.06f}, {0.3f, -0.16f},
             {0.23f, -0.41f}, {0, -0.5f}, {-0.28f, -0.42f}}};
    d[5] = {six};
    d[6] = {{{-0.28f, 0.5f}, {0.29f, 0.5f}, {-0.04f, -0.5f}}};
    d[7] = {{{0, 0.02f}, {0.2f, 0.1f}, {0.24f, 0.3f}, {0.14f, 0.46f}, {0, 0.5f}, {-0.14f, 0.46f},
             {-0.24f, 0.3f}, {-0.2f, 0.1f}, {0, 0.02f}, {0.25f, -0.1f}, {0.29f, -0.3f}, {0.17f, -0.47f},
             {0, -0.5f}, {-0.17f, -0.47f}, {-0.29f, -0.3f}, {-0.25f, -0.1f}, {0, 0.02f}}};
    d[8] = {Turned(six)};
    // Ten: a narrow one and an oval nought side by side.
    d[9] = {{{-0.42f, 0.3f}, {-0.26f, 0.5f}, {-0.26f, -0.5f}}, Oval({0.2f, 0}, 0.2f, 0.5f)};
    return d;
}

}  // namespace

const std::vector<std::vector<engine::Vec2>>& LineMarkStrokes(ConnectorColor color) {
    // Built on the first call and kept for the program's life, which is why a reference can be
    // returned. A colour outside the table gets the empty set, and so no mark.
    static const std::array<Strokes, kConnectorColorCount> digits = MakeDigits();
    static const Strokes none;
    int i = static_cast<int>(color);
    return i >= 0 && i < kConnectorColorCount ? digits[static_cast<size_t>(i)] : none;
}

void StationView::Build(Connector* station, VisualStation* stationVisual, const StationLook& stationLook) {
    connector = station;
    visual = stationVisual;
    look = stationLook;
    // Stays null for a visual that is not a point station; the sizes and the face order below then
    // use their fallbacks.
    _point = dynamic_cast<PointVisualStation*>(visual);
    _big = dynamic_cast<VisualBigStation*>(visual) != nullptr;
    _backgroundSize = look.backgroundSize * (_big ? look.bigFactor : 1.f);

    engine::GameObject* host = gameObject();
    auto* bg = engine::GameObject::Create("Background", host)->AddComponent<engine::SpriteRenderer>();
    bg->shape = engine::SpriteShape::Disc;
    bg->size = {_backgroundSize, _backgroundSize};
    background = bg;

    auto* f = engine::GameObject::Create("Face", host)->AddComponent<engine::SpriteRenderer>();
    f->shape = engine::SpriteShape::Disc;
    f->color = look.face;
    face = f;

    // The number sits at a fixed size: the stage-1 face of a normal station, or a hub's face.
    float faceAtStageOne = _big ? _backgroundSize * look.bigFace
                                : _backgroundSize * (look.faceBase + (_point ? _point->ScaleFor(1) : 0.1f));
    // The strokes are about 1 high, so scaling the mark by h makes the number h units high. With a
    // background of 2, a base of 0.5 and a stage-1 scale of 0.1 the face is 2 * 0.6 = 1.2, and h
    // is 1.2 * markHeight. Later stages enlarge the face but not the number.
    float h = faceAtStageOne * look.markHeight;
    // Created after the face: the strokes share the face's sorting order, and the later object in
    // the tree is drawn on top.
    mark = engine::GameObject::Create("Mark", host);
    mark->transform.localScale = {h, h, 1};
    markStrokes.clear();
    // Without a connector the number falls back to the one for Green.
    for (const auto& stroke : LineMarkStrokes(connector ? connector->color : ConnectorColor::Green)) {
        auto* s = engine::GameObject::Create("Stroke", mark)->AddComponent<engine::SpriteRenderer>();
        s->shape = engine::SpriteShape::Polyline;
        s->points = stroke;
        s->lineWidth = look.markStroke;
        markStrokes.push_back(s);
    }
    // Colours of the background and strokes and all sorting orders are first set here.
    Sync();
}

// Unlike the mark's size in Build, this uses the current stationScale, so the face grows or
// shrinks with the station.
float StationView::FaceSize() const {
    if (_big) return _backgroundSize * look.bigFace;
    float scale = _point ? _point->stationScale : 0.1f;
    return _backgroundSize * (look.faceBase + scale);
}

void StationView::Sync() {
    // The background exists only after Build, which also makes the face and the mark, so this one
    // test covers them all.
    if (!visual || !background) return;
    background->color = visual->backgroundColor;
    background->sortingOrder = visual->backgroundSortingOrder;
    // A hub has no station sprite of its own; its face takes the Station band of its line,
    // which is the background's band moved to the Station offset.
    int faceOrder = _point ? _point->stationSortingOrder
                           : visual->backgroundSortingOrder +
                                 SortingOrderCalculator::GetFor(SortingObject::Station) -
                                 SortingOrderCalculator::GetFor(SortingObject::StationBackground);
    float fs = FaceSize();
    face->size = {fs, fs};
    // For a hub with colour index 2 the background is at 2 + 24 = 26 and the face at 26 + 7 - 2 =
    // 31, the same as Station for that colour, 7 + 24.
    face->sortingOrder = faceOrder;

    // Without a map view the number is always shown.
    bool showMark = !mapView || mapView->MarksShown();
    if (mark->activeSelf() != showMark) mark->SetActive(showMark);
    // Strokes are recoloured only when the background colour differs from the one they were last
    // shaded for. The shade is derived from that colour, so the number follows a change of line
    // colour.
    if (!(_markFor == visual->backgroundColor)) {
        _markFor = visual->backgroundColor;
        engine::Color c = _markFor * look.markShade;
        for (auto* s : markStrokes) s->color = c;
    }
    // Not covered by the colour check above, since the order can change while the colour stays the
    // same.
    for (auto* s : markStrokes) s->sortingOrder = faceOrder;
}

void StationView::RemapReferences(const engine::CloneMap& m) {
    connector = m.Map(connector);
    visual = m.Map(visual);
    background = m.Map(background);
    face = m.Map(face);
    mark = m.Map(mark);
    // Taken by reference so that the mapped pointer is written back into the list.
    for (auto*& s : markStrokes) s = m.Map(s);
    // _point and visual refer to the same component, so both must be mapped or a copy would read
    // its scale from the original station.
    _point = m.Map(_point);
}

}  // namespace game
