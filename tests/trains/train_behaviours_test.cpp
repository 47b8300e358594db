// The small behaviours a train drives: its step, its facing and its drawing order.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/network/connector.h"
#include "game/trains/train_motor.h"
#include "game/trains/train_rotation.h"
#include "game/trains/train_sorting_order.h"

namespace {

TEST(TrainMotorStep, LandsExactlyOnTheTargetAndNeverPassesIt) {
    const engine::Vec3 from{0, 0, 0}, to{3, 4, 0};
    // A step shorter than the way: straight along it.
    const engine::Vec3 part = game::TrainMotor::MoveTowards(from, to, 1);
    EXPECT_FLOAT_EQ(part.x, 0.6f);
    EXPECT_FLOAT_EQ(part.y, 0.8f);
    // Exactly the way, or more: on the target, not beyond.
    EXPECT_EQ(game::TrainMotor::MoveTowards(from, to, 5), to);
    EXPECT_EQ(game::TrainMotor::MoveTowards(from, to, 50), to);
    EXPECT_EQ(game::TrainMotor::MoveTowards(to, to, 0), to);
}

class Behaviours : public ::testing::Test {
protected:
    void SetUp() override { e = std::make_unique<engine::Engine>(); }
    template <class Kind>
    game::Connector* StationAt(engine::Vec3 at, game::ConnectorColor color) {
        auto* go = engine::GameObject::Create("Station");
        go->transform.localPosition = at;
        auto* c = go->AddComponent<Kind>();
        c->color = color;
        return c;
    }
    std::unique_ptr<engine::Engine> e;
};

TEST_F(Behaviours, FacingTurnsTowardsTheTargetAndKeepsItsAngleOnIt) {
    auto* train = engine::GameObject::Create("Train");
    train->transform.localPosition = {1, 1, 0};
    train->transform.localRotation = 30;
    game::TrainRotationData data;
    game::TrainRotation rotation(data);
    EXPECT_FLOAT_EQ(rotation.GetTargetRotation({1, 1, 0}, *train), 30.f) << "on its target it keeps its rotation";
    EXPECT_NEAR(rotation.GetTargetRotation({2, 2, 0}, *train), 45.f, 1e-4);
    EXPECT_NEAR(rotation.GetTargetRotation({1, 0, 0}, *train), -90.f, 1e-4);
    EXPECT_NEAR(rotation.GetTargetRotation({0, 1, 0}, *train), 180.f, 1e-4);
    rotation.SetRotation({1, 3, 0}, *train, true);
    EXPECT_NEAR(train->transform.localRotation, 90.f, 1e-4);
}

// Green (index 1) rail, near a Red (index 2) station: within minimalLayerDistance the
// train takes the higher band, raised at a through station but not at a terminus.
TEST_F(Behaviours, NearAStationATrainTakesTheHigherBandRaisedAtThroughStations) {
    game::Connector* terminus = StationAt<game::Station>({0, 0, 0}, game::ConnectorColor::Red);
    game::Connector* through = StationAt<game::Station>({4, 0, 0}, game::ConnectorColor::Red);
    game::Connector* other = StationAt<game::Station>({9, 0, 0}, game::ConnectorColor::Red);
    terminus->connections = {through};
    through->connections = {terminus, other};
    game::TrainSortingOrderData data{0.5f, 4};
    game::TrainSortingOrder order(data);
    struct Case {
        engine::Vec3 at;
        int base;
    };
    const Case cases[] = {
        {{2, 0, 0}, 1 * 12},           // between stations: its own line's band
        {{0.3f, 0, 0}, 2 * 12 + 0},    // at the terminus
        {{0.5f, 0, 0}, 2 * 12 + 0},    // the range itself counts as near
        {{0.6f, 0, 0}, 1 * 12},
        {{3.7f, 0, 0}, 2 * 12 + 4},    // at the through station
    };
    for (const Case& c : cases)
        EXPECT_EQ(order.CalculateSortingOrderBase(*terminus, *through, 1, c.at), c.base) << c.at.x;
    // A tie goes to the current station.
    EXPECT_EQ(&order.FindClosestConnector(*terminus, *through, {2, 0, 0}), terminus);
    EXPECT_EQ(game::TrainSortingOrder::CalculateSortingOrderForTrain(1), 3);
    EXPECT_EQ(game::TrainSortingOrder::CalculateSortingOrderForPassengers(1), 4);
    EXPECT_EQ(game::TrainSortingOrder::CalculateSortingOrderForTrain(-1), 5);
    EXPECT_EQ(game::TrainSortingOrder::CalculateSortingOrderForPassengers(-1), 6);
}

}  // namespace
