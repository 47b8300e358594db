/*
 * Ties two stations together with a drawn line and keeps its three points for the reveal. Init
 * comes first: it creates the RailLine child, lays and colours it, stores the points and shows the
 * rail. InitMasking then passes that line and those points to the MaskCreator, whose callback
 * marks the rail as built.
 */
#include "game/network/rail.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "game/core/game_settings.h"
#include "game/network/connector.h"
#include "game/network/line_points_helper.h"
#include "game/network/lines_average_points.h"
#include "game/network/mask_creator.h"
#include "game/network/rail_color.h"
#include "game/network/rail_line.h"
#include "game/network/sorting_order_calculator.h"

namespace game {

float Rail::LineDistance() const { return _railLine ? _railLine->Distance() : 0.f; }

// Before Init has made the line, this falls back to the stored middle point.
engine::Vec3 Rail::CenterPosition() const { return _railLine ? _railLine->centerPosition() : points[1]; }

// Both stations must be valid. Given points are used as they are; otherwise the bend is calculated
// from the station positions.
void Rail::Init(Connector* start, Connector* end, std::optional<LinesPoints> linesPoints) {
    startConnector = start;
    endConnector = end;
    _colorIndex = start->ColorIndex();

    engine::GameObject* lineObject = nullptr;
    if (RailLineReference::instance && RailLineReference::instance->railLine) {
        lineObject = engine::GameObject::Instantiate(*RailLineReference::instance->railLine->gameObject(),
                                                     gameObject());
    } else {
        engine::Log::Warning("Rail " + name() + ": no rail-line template; drawn with the plain line");
        lineObject = RailLine::CreateTemplate(gameObject())->gameObject();
    }
    lineObject->name = "RailLine";
    _railLine = lineObject->GetComponent<RailLine>();

    const LinesPoints lines = linesPoints ? *linesPoints
                                          : LinesAveragePoints::Calculate(start->gameObject()->position(),
                                                                          end->gameObject()->position());
    _railLine->Create(lines, RailColor::Get(start, end));
    _railLine->SetSortingOrder(SortingOrderCalculator::GetOrder(SortingObject::Rail, _colorIndex));

    // A straight line has no bend, so its midpoint fills the slot and there are still three
    // points: (0, 0) to (4, 0) gives (2, 0).
    const engine::Vec3 middle = LinePointsHelper::IsHasCenter(lines) ? lines.Center()
                                                                      : (lines.Start() + lines.End()) * 0.5f;
    points = {lines.Start(), middle, lines.End()};
    Activate();
}

void Rail::InitMasking(float delay) {
    MaskCreator* creator = MaskCreator::Instance();
    if (!creator || !_railLine) {
        engine::Log::Warning("Rail " + name() + ": no reveal available; shown at once");
        // No callback will come in this case, so the flag is set here; otherwise the rail would
        // stay unbuilt.
        _isBuilded = true;
        return;
    }
    const float speed = GameSettings::Instance().RailsBuildingParametres.railsBuildSpeed;
    creator->InitMasking(_railLine, {points.begin(), points.end()}, speed, delay, [this] { _isBuilded = true; });
}

void Rail::Activate() {
    if (_railLine) _railLine->Activate();
    gameObject()->SetActive(true);
}

void Rail::Hide() { gameObject()->SetActive(false); }

void Rail::RemapReferences(const engine::CloneMap& m) {
    startConnector = m.Map(startConnector);
    endConnector = m.Map(endConnector);
    _railLine = m.Map(_railLine);
}

}  // namespace game
