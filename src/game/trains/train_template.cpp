#include "game/trains/train_template.h"

#include <string>

#include "engine/game_object.h"
#include "engine/world/sprite_renderer.h"
#include "game/trains/train.h"
#include "game/trains/trains_parent.h"

namespace game {
namespace {
struct StageLook {
    int carriages;
    float carriageLength;
    int dotsPerCarriage;
};
// Map units: stations are about half a unit across, rails 0.24 wide, the shortest rails
// one unit long. A train is a little wider than its rail, so it reads on it at any zoom.
constexpr StageLook kLooks[] = {{1, 0.34f, 2}, {2, 0.28f, 2}, {3, 0.31f, 3}};
constexpr float kCarriageHeight = 0.22f;
constexpr float kCorner = 0.07f;
constexpr float kCoupling = 0.045f;  // gap between carriages, where the rim shows through
constexpr float kRim = 0.045f;       // the light edge around the whole train
constexpr float kDot = 0.06f;
// The rim: a pale paper tone, so a train stands out from a rail of its own colour and
// still sits quietly on the pale land.
constexpr engine::Color kRimColor = engine::Color::Hex(0xFBFAF6);

TrainStage MakeStage(engine::GameObject* train, int stage, const StageLook& look) {
    TrainStage s;
    s.trainStageObject = engine::GameObject::Create("Stage" + std::to_string(stage), train);
    const float total = look.carriages * look.carriageLength + (look.carriages - 1) * kCoupling;
    // The rim sits on the stage object itself, so it is drawn before (under) the
    // carriages that share its order.
    auto* rim = s.trainStageObject->AddComponent<engine::SpriteRenderer>();
    rim->shape = engine::SpriteShape::RoundedRect;
    rim->size = {total + 2 * kRim, kCarriageHeight + 2 * kRim};
    rim->cornerRadius = kCorner + kRim;
    rim->color = kRimColor;
    s.rimSpriteRenderer = rim;
    // The train faces +x; the lead carriage is the front one, the rest follow behind.
    for (int c = 0; c < look.carriages; ++c) {
        auto* carriage = engine::GameObject::Create("Carriage" + std::to_string(c + 1), s.trainStageObject);
        const float centre = total / 2 - look.carriageLength / 2 - c * (look.carriageLength + kCoupling);
        carriage->transform.localPosition = {centre, 0, 0};
        auto* body = carriage->AddComponent<engine::SpriteRenderer>();
        body->shape = engine::SpriteShape::RoundedRect;
        body->size = {look.carriageLength, kCarriageHeight};
        body->cornerRadius = kCorner;
        if (c == 0) s.trainSpriteRenderer = body;
        else s.carriageSpriteRenderers.push_back(body);
        const float pitch = look.carriageLength / (look.dotsPerCarriage + 1);
        for (int d = 0; d < look.dotsPerCarriage; ++d) {
            auto* dot = engine::GameObject::Create("Passenger" + std::to_string(d + 1), carriage);
            dot->transform.localPosition = {-look.carriageLength / 2 + pitch * (d + 1), 0, 0};
            auto* sprite = dot->AddComponent<engine::SpriteRenderer>();
            sprite->shape = engine::SpriteShape::Disc;
            sprite->size = {kDot, kDot};
            sprite->color = {1, 1, 1, 1};
            s.points.spriteRenderers.push_back(sprite);
        }
    }
    s.trainStageObject->SetActive(false);
    return s;
}
}  // namespace

Train* BuildTrainTemplate(engine::GameObject* parent) {
    auto* root = engine::GameObject::Create("TrainTemplate", parent);
    root->SetActive(false);
    auto* train = root->AddComponent<Train>();
    for (int i = 0; i < 3; ++i) train->trainStages.push_back(MakeStage(root, i + 1, kLooks[i]));
    train->trainScaleData->fromCurrentConnectorRange = 0.5f;
    train->trainScaleData->toTargetConnectorRange = 0.5f;
    // Within this distance of a station the train takes the higher of the two lines'
    // bands; at a through station it is raised above the station's own sprite.
    train->trainSortingOrderData->minimalLayerDistance = 0.35f;
    train->trainSortingOrderData->lastStationSortingOrderIncreaseValue = 4;
    return train;
}

TrainsParent* BuildTrainsParent(engine::GameObject* parent) {
    return engine::GameObject::Create("Trains", parent)->AddComponent<TrainsParent>();
}

}  // namespace game
