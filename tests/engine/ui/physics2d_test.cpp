/*
 * Places circle and box colliders, steps the engine, and checks the trigger events that objects
 * hear or the number of overlapping pairs that Physics2D holds. The event tests change one side of
 * a pair between steps by moving, destroying, disabling or hiding it, and clear the log in between
 * so that only the new events are compared. The shape tests need no events: one collider is made a
 * trigger and the pair count tells whether the shapes meet. Point queries are checked separately
 * and need no step at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics/physics2d.h"

using namespace engine;

namespace {

// Writes the trigger events its object hears as "enter:<other>" / "exit:<other>".
class TriggerLog : public ComponentT<TriggerLog> {
public:
    explicit TriggerLog(std::vector<std::string>* out) : _out(out) {}
    // The line begins with the object that hears the event, as in "finger enter station", so one
    // shared log shows which side was told.
    void OnTriggerEnter2D(Collider2D* c) override { _out->push_back(name() + " enter " + c->name()); }
    void OnTriggerExit2D(Collider2D* c) override { _out->push_back(name() + " exit " + c->name()); }

private:
    std::vector<std::string>* _out;
};

class TriggerFixture : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration, so this has to stay above the engine.
    std::vector<std::string> log;  // outlives the engine, whose shutdown still ends pairs
    Engine engine;

    // Each circle also gets a log component, so both sides of a pair report and a missing line
    // means that side was not told.
    GameObject* Circle(const std::string& name, Vec2 at, float radius, bool trigger) {
        GameObject* o = GameObject::Create(name);
        o->transform.localPosition = Vec3(at);
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = radius;
        c->isTrigger = trigger;
        o->AddComponent<TriggerLog>(&log);
        return o;
    }
    void Step() { engine.Step(1.0 / 60); }
};

// The radii add up to 1. The finger starts 5 units away, then sits at 0.9 and overlaps, then at 3
// and is clear. The log is compared in order, with the finger's line first both times.
TEST_F(TriggerFixture, EnterOnceOnBothSidesThenExitWhenApart) {
    GameObject* finger = Circle("finger", {-5, 0}, 0.5f, true);
    Circle("station", {0, 0}, 0.5f, false);
    Step();
    EXPECT_TRUE(log.empty());

    finger->transform.localPosition = {-0.9f, 0, 0};
    Step();
    Step();  // staying inside raises nothing more
    EXPECT_EQ(log, (std::vector<std::string>{"finger enter station", "station enter finger"}));

    log.clear();
    finger->transform.localPosition = {3, 0, 0};
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"finger exit station", "station exit finger"}));
}

// The centres are 0.5 apart with radii adding up to 2, so the shapes clearly overlap. Without a
// trigger the pair is not even counted, let alone reported.
TEST_F(TriggerFixture, TwoSolidCollidersRaiseNothing) {
    Circle("a", {0, 0}, 1, false);
    Circle("b", {0.5f, 0}, 1, false);
    Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Physics2D::Get().overlapCount(), 0u);
}

TEST_F(TriggerFixture, DestroyingOneSideEndsThePairForTheOther) {
    Circle("finger", {0, 0}, 0.5f, true);
    GameObject* station = Circle("station", {0.2f, 0}, 0.5f, false);
    Step();
    log.clear();
    GameObject::Destroy(station);
    Step();
    // Only the survivor reports; the destroyed station must not hear an exit of its own. The
    // second step below checks that the exit is not raised again.
    EXPECT_EQ(log, (std::vector<std::string>{"finger exit station"}));
    EXPECT_EQ(Physics2D::Get().overlapCount(), 0u);
    Step();
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(TriggerFixture, DisablingAColliderOrHidingItsObjectEndsThePair) {
    GameObject* finger = Circle("finger", {0, 0}, 0.5f, true);
    GameObject* station = Circle("station", {0.2f, 0}, 0.5f, false);
    Step();
    log.clear();
    // The exits are expected at once, before another step. The station hears its own exit too,
    // because only its collider is off and its object is still active.
    station->GetComponent<CircleCollider2D>()->SetEnabled(false);
    EXPECT_EQ(log, (std::vector<std::string>{"finger exit station", "station exit finger"}));

    station->GetComponent<CircleCollider2D>()->SetEnabled(true);
    // Enabling the collider does not restore the pair by itself in this test; the step gives the
    // sweep a chance to find it again.
    Step();
    log.clear();
    finger->SetActive(false);  // the hidden side hears nothing
    EXPECT_EQ(log, (std::vector<std::string>{"station exit finger"}));
}

// With no trigger left among the colliders nothing is swept, yet a pair from before
// still ends: here the finger stops being a trigger while over the station.
TEST_F(TriggerFixture, APairEndsWhenTheLastTriggerStopsBeingOne) {
    GameObject* finger = Circle("finger", {0, 0}, 0.5f, true);
    Circle("station", {0.2f, 0}, 0.5f, false);
    Step();
    log.clear();
    finger->GetComponent<CircleCollider2D>()->isTrigger = false;
    Step();
    EXPECT_EQ(log, (std::vector<std::string>{"finger exit station", "station exit finger"}));
    EXPECT_EQ(Physics2D::Get().overlapCount(), 0u);
    // Nothing has moved, so the pair must come back purely because one side is a trigger again.
    finger->GetComponent<CircleCollider2D>()->isTrigger = true;
    Step();
    EXPECT_EQ(Physics2D::Get().overlapCount(), 1u);
}

// One box and one circle. The box is 2 × 2 before its scale is applied, so its half side is 1, and
// the rotation is in degrees.
struct OverlapCase {
    const char* name;
    Vec2 boxAt;
    float boxRotation;
    Vec3 boxScale;
    Vec2 circleAt;
    float circleRadius;
    bool overlaps;
};

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, CircleAgainstTransformedBox) {
    const OverlapCase& c = GetParam();
    Engine engine;
    GameObject* box = GameObject::Create("box");
    box->transform.localPosition = Vec3(c.boxAt);
    box->transform.localRotation = c.boxRotation;
    box->transform.localScale = c.boxScale;
    box->AddComponent<BoxCollider2D>()->size = {2, 2};
    GameObject* circle = GameObject::Create("circle");
    circle->transform.localPosition = Vec3(c.circleAt);
    auto* cc = circle->AddComponent<CircleCollider2D>();
    cc->radius = c.circleRadius;
    // A pair needs at least one trigger to be counted, so without this the count would be 0 even
    // for touching shapes.
    cc->isTrigger = true;
    engine.Step(1.0 / 60);
    EXPECT_EQ(Physics2D::Get().overlapCount(), c.overlaps ? 1u : 0u) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"touching side", {0, 0}, 0, {1, 1, 1}, {1.4f, 0}, 0.5f, true},
        OverlapCase{"just clear of side", {0, 0}, 0, {1, 1, 1}, {1.6f, 0}, 0.5f, false},
        // Near the corner of the bounding box but clear of the rotated box itself.
        OverlapCase{"clear of a rotated corner", {0, 0}, 45, {1, 1, 1}, {1.2f, 1.2f}, 0.3f, false},
        OverlapCase{"rotated tip reaches", {0, 0}, 45, {1, 1, 1}, {1.6f, 0}, 0.3f, true},
        OverlapCase{"scaled box is wider", {0, 0}, 0, {3, 1, 1}, {3.2f, 0}, 0.5f, true},
        OverlapCase{"circle inside the box", {5, 5}, 30, {1, 1, 1}, {5, 5}, 0.1f, true}),
    [](const auto& info) {
        // Spaces are the one character replaced, so a case name may otherwise hold just letters,
        // digits and underscores, as test names require.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// The turned box has a side at distance 1 along the diagonal. The other box's nearest corner is
// (0.8, 0.8), 1.13 away, so a gap remains although the first box's bounds reach 1.41 on both axes.
// Moved to 0.9, that corner is (0.4, 0.4), only 0.57 away, and the boxes overlap.
TEST(BoxOverlap, SeparatedByARotatedAxisOnly) {
    // Two boxes whose bounding boxes overlap but which do not touch.
    Engine engine;
    GameObject* a = GameObject::Create("a");
    a->transform.localRotation = 45;
    a->AddComponent<BoxCollider2D>()->size = {2, 2};
    GameObject* b = GameObject::Create("b");
    b->transform.localPosition = {1.3f, 1.3f, 0};
    auto* bc = b->AddComponent<BoxCollider2D>();
    bc->size = {1, 1};
    bc->isTrigger = true;
    engine.Step(1.0 / 60);
    EXPECT_EQ(Physics2D::Get().overlapCount(), 0u);
    b->transform.localPosition = {0.9f, 0.9f, 0};
    engine.Step(1.0 / 60);
    EXPECT_EQ(Physics2D::Get().overlapCount(), 1u);
}

// The parent's scale of 2 applies to the child's position, radius and offset alike, so the circle
// spans y from 1 to 3 at x = 12. That is why 1.1 hits and 0.9 misses. No step is taken before the
// queries, so they must work from the current transforms.
TEST(OverlapPoint, FindsCollidersByTheirWorldShape) {
    Engine engine;
    GameObject* parent = GameObject::Create("parent");
    parent->transform.localPosition = {10, 0, 0};
    parent->transform.localScale = {2, 2, 1};
    GameObject* child = GameObject::Create("child", parent);
    child->transform.localPosition = {1, 0, 0};  // world (12, 0)
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->radius = 0.5f;  // world radius 1
    circle->offset = {0, 1};  // world centre (12, 2)
    GameObject* box = GameObject::Create("box");
    box->transform.localPosition = {12, 2.5f, 0};
    box->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};

    EXPECT_EQ(Physics2D::OverlapPoint({12, 1.1f}), circle);
    EXPECT_EQ(Physics2D::OverlapPoint({12, 0.9f}), nullptr);
    // The box spans y 2.3 to 2.7 and lies within the circle, so this point is in both.
    EXPECT_EQ(Physics2D::OverlapPointAll({12, 2.5f}).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapPoint({20, 20}), nullptr);
    // Hiding the object removes its collider from queries at once, which leaves the box.
    child->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPointAll({12, 2.5f}).size(), 1u);
}

TEST(TriggerScale, ManyCollidersPairOnlyWithNeighbours) {
    // A row of 300 triggers, each touching only its two neighbours.
    Engine engine;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = GameObject::Create("c" + std::to_string(i));
        // Neighbours are about 1.005 apart, less than the 1.1 their radii add up to, while the
        // next one along is 2 away. A row of 300 therefore has 299 touching pairs, each counted
        // once although both sides are triggers.
        o->transform.localPosition = {i * 1.0f, (i % 2) * 0.1f, 0};
        auto* c = o->AddComponent<CircleCollider2D>();
        c->radius = 0.55f;
        c->isTrigger = true;
    }
    engine.Step(1.0 / 60);
    EXPECT_EQ(Physics2D::Get().overlapCount(), 299u);
}

}  // namespace
