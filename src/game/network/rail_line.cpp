/*
 * Draws a rail as two straight legs and a bend piece placed from three line points. Create lays
 * each leg from its station towards the bend, shows the bend piece only if the line has one, and
 * then colours all three parts alike. CreateTemplate prepares an inactive line whose legs have a
 * placeholder length of 1 until Create lays them.
 */
#include "game/network/rail_line.h"

#include <algorithm>

#include "engine/game_object.h"
#include "game/network/line_points_helper.h"
#include "game/network/mask_creator.h"
#include "game/network/math_ext.h"
#include "game/network/rail_center_rotation.h"

namespace game {

RailLineReference* RailLineReference::instance = nullptr;

void RailLineReference::Awake() { instance = this; }

void RailLineReference::OnDestroy() {
    // A later reference may have taken the slot in its own Awake; it must not be cleared by the
    // older one going away.
    if (instance == this) instance = nullptr;
}

namespace {
RailPart MakePart(engine::GameObject* parent, const char* name) {
    RailPart part;
    part.partParent = engine::GameObject::Create(name, parent);
    part.partSprite = part.partParent->AddComponent<engine::SpriteRenderer>();
    return part;
}
}  // namespace

RailLine* RailLine::CreateTemplate(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->SetActive(false);
    auto* line = object->AddComponent<RailLine>();
    line->start = MakePart(object, "Start");
    line->center = MakePart(object, "Center");
    line->end = MakePart(object, "End");
    // Loops over pointers so the settings reach the line's own parts and not copies of them.
    for (RailPart* p : {&line->start, &line->end}) {
        p->partSprite->shape = engine::SpriteShape::Polyline;
        p->partSprite->points = {{0, 0}, {1, 0}};
        p->partSprite->lineWidth = line->lineWidth;
    }
    line->center.partSprite->shape = engine::SpriteShape::Disc;
    line->center.partSprite->size = {line->lineWidth, line->lineWidth};
    return line;
}

engine::Vec3 RailLine::startPosition() const { return start.partParent->position(); }
engine::Vec3 RailLine::centerPosition() const { return center.partParent->position(); }
engine::Vec3 RailLine::endPosition() const { return end.partParent->position(); }

// The leg's object sits on the station and is turned towards the bend, so the line only has to run
// along its local x axis. From (0, 0) to a bend at (3, 4) with a shortening of 0.5 it is 4.5 long.
// A leg shorter than the shortening gets length 0 and never runs backwards.
void RailLine::LayLeg(RailPart& part, engine::Vec3 station, engine::Vec3 bend) {
    part.partParent->SetPosition(station);
    part.partParent->transform.localRotation = MathExt::GetRotation(bend - station);
    // The leg's length and thickness go into the line itself rather than a stretched
    // unit sprite, so its round ends stay round.
    const float length = std::max(0.f, (bend - station).Length() - legShortening);
    if (part.partSprite) {
        part.partSprite->shape = engine::SpriteShape::Polyline;
        part.partSprite->points = {{0, 0}, {length, 0}};
        part.partSprite->lineWidth = lineWidth * part.thickness;
    }
}

void RailLine::Create(const LinesPoints& linesPoints, engine::Color color) {
    _linesPoints = linesPoints;
    // The line's own object moves first: the parts hang under it, so moving it later would carry
    // them off their points.
    gameObject()->SetPosition(linesPoints.Start());
    LayLeg(start, linesPoints.Start(), linesPoints.Center());
    LayLeg(end, linesPoints.End(), linesPoints.Center());
    // Placed even when the piece ends up hidden, so centerPosition stays valid for a straight
    // rail.
    center.partParent->SetPosition(linesPoints.Center());
    if (LinePointsHelper::IsHasCenter(linesPoints)) {
        RailCenterRotation::Calculate(linesPoints.Start(), linesPoints.Center(), linesPoints.End(),
                                      center.partParent);
        if (center.partSprite) {
            const float d = lineWidth * center.thickness;
            center.partSprite->size = {d, d};
        }
        center.partParent->SetActive(true);
    } else {
        center.partParent->SetActive(false);
    }
    SetColors(color);
}

void RailLine::SetColors(engine::Color color) {
    start.SetColor(color);
    center.SetColor(color);
    end.SetColor(color);
}

// The parts are drawn one below the order passed in: 10 puts them at 9.
void RailLine::SetSortingOrder(int sortingOrder) {
    start.SetSortingOrder(sortingOrder - 1);
    center.SetSortingOrder(sortingOrder - 1);
    end.SetSortingOrder(sortingOrder - 1);
}

void RailLine::Activate() { gameObject()->SetActive(true); }

void RailLine::SetAlpha(float value) {
    // Reading the start part alone is enough, because SetColors gives the three parts the same
    // colour.
    const engine::Color c = start.Color().WithAlpha(value);
    SetColors(c);
}

std::vector<engine::SpriteRenderer*> RailLine::SpriteRenderers() const {
    // The order is start, center, end, and an entry is null when its part has no sprite.
    return {start.partSprite, center.partSprite, end.partSprite};
}

void RailLine::OnDestroy() {
    // A reveal still running on this line must not outlive it.
    if (MaskCreator* creator = MaskCreator::Running()) creator->StopMasking(this);
}

void RailLine::RemapReferences(const engine::CloneMap& m) {
    // Both pointers of each part are mapped, so a copied line moves and colours its own parts and
    // not those of the line it was copied from.
    for (RailPart* p : {&start, &center, &end}) {
        p->partParent = m.Map(p->partParent);
        p->partSprite = m.Map(p->partSprite);
    }
}

}  // namespace game
