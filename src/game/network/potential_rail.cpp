/*
 * Draws the line that follows the finger from five child sprites: discs at the start, bend and
 * end, and a capsule for each leg. CreateParts builds them hidden, Activate binds the line to a
 * station and shows them, and each Drag recomputes the bend and stretches the legs. Deactivate
 * hides them again. Loops over the parts go through Parts, so its array has to list every part.
 */
#include "game/network/potential_rail.h"

#include <cmath>

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "game/core/game_settings.h"
#include "game/network/color_setter.h"
#include "game/network/connector.h"
#include "game/network/lines_average_points.h"
#include "game/network/math_ext.h"
#include "game/network/sorting_order_calculator.h"

namespace game {

void PotentialRailPart::Remap(const engine::CloneMap& m) {
    _object = m.Map(_object);
    _sprite = m.Map(_sprite);
}

// Returns pointers to the member fields, so changes made through them affect this object. An index
// of 5 or more gives null.
PotentialRailPart* PotentialRail::Parts(size_t i) {
    PotentialRailPart* parts[] = {&start, &startCenter, &center, &endCenter, &end};
    return i < 5 ? parts[i] : nullptr;
}

void PotentialRail::CreateParts() {
    auto make = [this](const char* name, engine::SpriteShape shape, engine::Vec2 size) {
        engine::GameObject* o = engine::GameObject::Create(name, gameObject());
        auto* s = o->AddComponent<engine::SpriteRenderer>();
        s->shape = shape;
        s->size = size;
        o->SetActive(false);
        return PotentialRailPart(o, s);
    };
    start = make("Start", engine::SpriteShape::Disc, {0.5f, 0.5f});
    // The length of 1 is a placeholder; SetCenterLines replaces it with the real leg length on
    // each drag.
    startCenter = make("StartCenter", engine::SpriteShape::Capsule, {1, lineThicknes});
    center = make("Center", engine::SpriteShape::Disc, {lineThicknes, lineThicknes});
    endCenter = make("EndCenter", engine::SpriteShape::Capsule, {1, lineThicknes});
    end = make("End", engine::SpriteShape::Disc, {0.5f, 0.5f});
}

void PotentialRail::Activate(Connector* from) {
    // Stored before the check, so activating with null unbinds the line and later Drag calls do
    // nothing.
    _from = from;
    if (!from || !from->gameObject()) return;
    if (start.gameObject()) {
        start.gameObject()->SetPosition(from->gameObject()->position());
        start.gameObject()->transform.localScale = {scales.point, scales.point, 1};
    }
    SetPartsColor(from->Color());
    SetPartsSortingOrder(from);
    SetPartsActiveState(true);
}

void PotentialRail::Drag(engine::Vec3 toPoint) {
    if (!_from || !_from->gameObject()) return;
    SetCenterLines(toPoint);
    // Only the sprite is disabled; the object stays active and keeps following the finger.
    if (end.sprite()) end.sprite()->SetEnabled(false);
    if (end.gameObject()) end.gameObject()->SetPosition(toPoint);
}

void PotentialRail::SetPartsColor(ConnectorColor color) {
    const engine::Color c = ColorSetter::GetColor(color);
    const float m = GameSettings::Instance().colorMultiplyier;
    for (size_t i = 0; i < 5; ++i)
        if (engine::SpriteRenderer* s = Parts(i)->sprite()) s->color = {c.r * m, c.g * m, c.b * m, 1};
}

void PotentialRail::SetPartsSortingOrder(const Connector* source) {
    if (!source) return;
    const int order = SortingOrderCalculator::GetOrder(SortingObject::PotentialRail, source->ColorIndex());
    for (size_t i = 0; i < 5; ++i)
        if (engine::SpriteRenderer* s = Parts(i)->sprite()) s->sortingOrder = order;
}

void PotentialRail::SetPartsActiveState(bool value) {
    for (size_t i = 0; i < 5; ++i)
        if (engine::GameObject* o = Parts(i)->gameObject()) o->SetActive(value);
}

void PotentialRail::SetCenterLines(engine::Vec3 endPosition) {
    const engine::Vec3 from = _from->gameObject()->position();
    const LinesPoints lines = LinesAveragePoints::Calculate(from, endPosition);
    // Both vectors point at the bend, one from each end, so half of each leads to the middle of
    // its leg. With the start at (0, 0) and the bend at (2, 2), the first capsule is turned 45
    // degrees, centred on (1, 1) and about 2.83 long.
    const engine::Vec3 a = lines.Center() - lines.Start();
    const engine::Vec3 b = lines.Center() - lines.End();
    if (startCenter.gameObject()) {
        startCenter.gameObject()->transform.localRotation = MathExt::GetRotation(a);
        startCenter.gameObject()->SetPosition(from + a * 0.5f);
    }
    if (center.gameObject()) center.gameObject()->SetPosition(lines.Center());
    if (endCenter.gameObject()) {
        endCenter.gameObject()->transform.localRotation = MathExt::GetRotation(b);
        endCenter.gameObject()->SetPosition(endPosition + b * 0.5f);
    }
    if (startCenter.sprite()) startCenter.sprite()->size = {a.Length(), lineThicknes};
    if (endCenter.sprite()) endCenter.sprite()->size = {b.Length(), lineThicknes};
}

// Leaves _from set, so From still returns the last station afterwards.
void PotentialRail::Deactivate() { SetPartsActiveState(false); }

bool PotentialRail::PartsShown() const { return start.gameObject() && start.gameObject()->activeSelf(); }

void PotentialRail::RemapReferences(const engine::CloneMap& m) {
    for (size_t i = 0; i < 5; ++i) Parts(i)->Remap(m);
    _from = m.Map(_from);
}

}  // namespace game
