// The reveal of a new rail as scene objects: the half-transparent wait, the stroke of
// stamps from the shared pool, the masks cut from the rail's own sprites, the clean-up
// at the end, and stamps that show only inside the rail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/world/camera.h"
#include "engine/world/render_pass.h"
#include "engine/world/sprite_mask.h"
#include "game/core/game_settings.h"
#include "game/network/mask.h"
#include "game/network/mask_creator.h"
#include "game/network/masking_enumerator.h"
#include "game/network/masks_pool.h"
#include "game/network/rail_line.h"
#include "game/network/rail_network_builder.h"
#include "../support/game_world.h"

using namespace game;
using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// Alpha is 1 so that stamps in this colour can be told from the rail, which is half transparent
// during the reveal.
constexpr Color kRed{0.9f, 0.2f, 0.1f, 1};
constexpr int kRailBand = 24;  // the rail band of colour index 2; the parts sit at 23

class RailReveal : public ::testing::Test {
protected:
    void SetUp() override {
        game::GameSettings::Reset();
        network = BuildRailNetwork(nullptr);
        pool = network.maskCreator->pool;
        world.Step();  // the pool makes its stamps at its start
        // The route is 3 units to the bend and the root of 8 after it, about 5.83 in all.
        line = NewLine({{0, 0, 0}, {3, 0, 0}, {5, 2, 0}});
    }
    void TearDown() override { game::GameSettings::Reset(); }

    RailLine* NewLine(std::vector<Vec3> p) {
        // The line is a copy of the one held by RailLineReference. The instance is used without a
        // check, so it has to be set before this call, which is why SetUp builds the network
        // first.
        GameObject* o = GameObject::Instantiate(*RailLineReference::instance->railLine->gameObject(), nullptr);
        auto* l = o->GetComponent<RailLine>();
        // p must hold at least three points, in the order start, bend, end, because the indexing
        // is unchecked.
        l->Create(LinesPoints(p[0], p[1], p[2]), kRed);
        l->SetSortingOrder(kRailBand);
        l->Activate();
        return l;
    }
    MaskingEnumerator* Reveal(RailLine* l, float delay) {
        // The stroke runs at 10 units a second after the delay in seconds. Its callback only
        // counts up finished, which the tests poll to learn that a reveal has ended.
        const LinesPoints& lp = l->Points();
        return network.maskCreator->InitMasking(l, {lp.Start(), lp.Center(), lp.End()}, 10, delay,
                                                [this] { ++finished; });
    }
    // Masks are gathered part by part as start, bend, end. The first test pairs them by index with
    // SpriteRenderers, so this order matters.
    std::vector<engine::SpriteMask*> MasksOn(const RailLine* l) const {
        std::vector<engine::SpriteMask*> out;
        for (const RailPart* p : {&l->start, &l->center, &l->end}) {
            auto m = p->partParent->GetComponents<engine::SpriteMask>();
            out.insert(out.end(), m.begin(), m.end());
        }
        return out;
    }
    // Looks through the whole pool, so it finds the stamps of every running reveal and not just
    // those of one.
    std::vector<Mask*> ShownStamps() const {
        std::vector<Mask*> out;
        for (Mask* m : pool->masksPool)
            if (m->InUse()) out.push_back(m);
        return out;
    }

    testsupport::GameWorld world{"reveal"};
    RailNetwork network;
    MasksPool* pool = nullptr;
    RailLine* line = nullptr;
    int finished = 0;
};

// At 1/6 unit a frame, 5.83 units take 34.97 frames, rounded up to 35. One stamp lies at the start
// and each frame adds another, which makes 36.
TEST_F(RailReveal, TheBentRailTakes35FramesAnd36StampsThenTurnsOpaqueAndCleansUp) {
    MaskingEnumerator* reveal = Reveal(line, 0);
    EXPECT_NEAR(reveal->totalDistance, 3 + std::sqrt(8.f), 1e-5);

    // Waiting: half transparent, one cut-off mask per sprite, working only on the band.
    EXPECT_FLOAT_EQ(line->Color().a, GameSettings::Instance().RailsMaskingParametres.maskingAlpha);
    for (const RailPart* p : {&line->start, &line->center, &line->end})
        EXPECT_FLOAT_EQ(p->Color().a, 0.5f);
    const auto masks = MasksOn(line);
    ASSERT_EQ(masks.size(), 3u);
    for (size_t i = 0; i < masks.size(); ++i) {
        EXPECT_EQ(masks[i]->sprite, line->SpriteRenderers()[i]);
        EXPECT_FLOAT_EQ(masks[i]->alphaCutoff, 0.2f);
        EXPECT_TRUE(masks[i]->Affects(0, kRailBand - 1));
        // Colours are 12 orders apart, so 23 + 12 = 35 is where the stamps of the next colour
        // index would be drawn. A mask reaching that far would let one rail's reveal cut into
        // another's.
        EXPECT_FALSE(masks[i]->Affects(0, kRailBand - 1 + 12)) << "another colour's stamps stay out";
    }

    int framesWithStamps = 0;
    size_t most = 0;
    // The cap of 100 frames ends the loop if the callback never comes, and the counts below then
    // fail instead of the test hanging.
    while (finished == 0 && framesWithStamps < 100) {
        world.Step();
        // The step that ends the reveal also hands back its stamps, so it is not counted as a
        // frame with stamps.
        if (finished) break;
        const auto shown = ShownStamps();
        ++framesWithStamps;
        // Stamps pile up until the end of the stroke, so the largest number seen is also the
        // number the whole stroke needs.
        most = std::max(most, shown.size());
        for (Mask* m : shown) {
            EXPECT_EQ(m->spriteRenderer->sortingOrder, kRailBand - 1);
            EXPECT_EQ(m->spriteRenderer->color, kRed) << "the stamps keep the opaque colour";
        }
    }
    EXPECT_EQ(framesWithStamps, 35);
    EXPECT_EQ(most, 36u);
    EXPECT_EQ(finished, 1);

    EXPECT_FLOAT_EQ(line->Color().a, 1);
    EXPECT_FLOAT_EQ(line->end.Color().a, 1);
    EXPECT_TRUE(ShownStamps().empty());
    EXPECT_TRUE(MasksOn(line).empty());
    EXPECT_TRUE(network.maskCreator->MaskingEnumerators().empty());
    EXPECT_EQ(network.maskCreator->enumeratorsParent->ChildCount(), 0u) << "the reveal object is gone";
}

TEST_F(RailReveal, AStrokeWaitsItsDelayHalfTransparent) {
    Reveal(line, 0.5f);
    // Half a second is 30 frames, so after 29 the stroke is still waiting. Two more steps bring it
    // past the delay, and the 40 after that are more than the 35 frames the stroke takes.
    world.Step(29);
    EXPECT_TRUE(ShownStamps().empty());
    EXPECT_FLOAT_EQ(line->Color().a, 0.5f);
    world.Step(2);
    EXPECT_FALSE(ShownStamps().empty());
    world.Step(40);
    EXPECT_EQ(finished, 1);
}

TEST_F(RailReveal, ConcurrentRevealsShareThePoolAndEachReturnsOnlyItsOwnStamps) {
    // Its route is 1 + 1 = 2 units, about 12 frames at this speed, against 35 for the long one.
    RailLine* second = NewLine({{0, 3, 0}, {1, 3, 0}, {1, 4, 0}});  // 2 units: ends first
    MaskingEnumerator* longOne = Reveal(line, 0);
    MaskingEnumerator* shortOne = Reveal(second, 0);
    std::vector<Mask*> shortStamps;
    while (finished == 0) {
        // The list is copied before each step because the step that ends the short reveal also
        // removes it. After the loop shortOne must not be used, and the copy holds the stamps it
        // had just before its last step.
        shortStamps = shortOne->UsedMasks();
        world.Step();
    }
    ASSERT_FALSE(shortStamps.empty());
    // A reference is enough here, as the long reveal is still running and keeps its list.
    const std::vector<Mask*>& longStamps = longOne->UsedMasks();
    auto inLong = [&](Mask* m) { return std::find(longStamps.begin(), longStamps.end(), m) != longStamps.end(); };
    // A stamp given back by the short reveal may already have been taken up by the long one. It
    // therefore has to be either hidden or in the long one's list.
    for (Mask* m : shortStamps) EXPECT_TRUE(!m->InUse() || inLong(m)) << "a stamp of the ended reveal stays shown";
    for (Mask* m : longStamps) EXPECT_TRUE(m->InUse()) << "the running reveal lost a stamp";
    for (Mask* m : ShownStamps()) EXPECT_TRUE(inLong(m));
    EXPECT_FLOAT_EQ(second->Color().a, 1);
    EXPECT_FLOAT_EQ(line->Color().a, 0.5f) << "the long one still runs";
    while (finished < 2) world.Step();
    EXPECT_TRUE(ShownStamps().empty());
}

TEST_F(RailReveal, ALineDestroyedMidRevealStopsItsRevealAndHandsTheStampsBack) {
    Reveal(line, 0);
    world.Step(10);
    ASSERT_FALSE(ShownStamps().empty());
    GameObject::Destroy(line->gameObject());
    world.Step();
    EXPECT_TRUE(ShownStamps().empty());
    EXPECT_TRUE(network.maskCreator->MaskingEnumerators().empty());
    // 40 more steps exceed the 35 frames of a full stroke, so a reveal that had gone on unseen
    // would have reached its callback by now.
    world.Step(40);
    EXPECT_EQ(finished, 0) << "nothing is told the gone line is built";
}

// Distance from p to the segment ab.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    // t is the place of the nearest point along ab, clamped so that points beyond an end are
    // measured to that end. For p (4, 0) and a segment from (0, 0) to (2.89, 0), t is 1.38,
    // clamped to 1, and the distance is 1.11. The points a and b must differ, since their squared
    // distance is the divisor.
    const float t = std::clamp(Vec2::Dot(p - a, ab) / ab.SqrLength(), 0.f, 1.f);
    return Vec2::Distance(p, a + ab * t);
}

TEST_F(RailReveal, StampsAreDrawnOnlyInsideTheRailsOwnSprites) {
    GameObject* cam = GameObject::Create("Camera");
    // The camera looks at the middle of the route's 5 by 2 box, so the whole rail is in view.
    cam->transform.localPosition = {2.5f, 1, -10};
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 4;
    Reveal(line, 0);
    world.Step(12);  // the head is on the second leg
    ASSERT_GT(ShownStamps().size(), 10u);

    const engine::DrawList& list = engine::RenderPass::Get().Build();
    const float halfWidth = line->lineWidth / 2;
    int stampVertices = 0;
    for (const engine::Vertex& v : list.vertices) {
        if (v.color.a < 0.999f) continue;  // the rail itself is half transparent now
        ++stampVertices;
        // Vertices in the draw list are in screen pixels, so they are taken back to the world to
        // compare them with the route.
        const Vec2 w = camera->ScreenToWorld(v.pos).xy();
        // The legs stop 0.11 short of the bend at (3, 0); their round ends and the bend
        // disc close the gap.
        const float d = std::min({SegmentDistance(w, {0, 0}, {2.89f, 0}), SegmentDistance(w, {5, 2}, {3.0778f, 0.0778f}),
                                  Vec2::Distance(w, {3, 0})});
        EXPECT_LE(d, halfWidth + 0.01f) << "a stamp shows outside the rail at " << w.x << ", " << w.y;
    }
    // Without this the test would also pass if the alpha filter had skipped every vertex and
    // nothing had been measured.
    EXPECT_GT(stampVertices, 0);
    EXPECT_GT(engine::RenderPass::Get().stats().masked, 0u);
}

TEST(MasksPoolTest, HandsOutTheNextFreeStampAfterTheLastAndGrowsWhenAllAreInUse) {
    testsupport::GameWorld world("pool");
    game::GameSettings::Reset();
    GameObject* o = GameObject::Create("MasksPool");
    auto* pool = o->AddComponent<MasksPool>();
    // The number must be set before the first step, because the pool makes its stamps when it
    // starts.
    pool->initMasksValue = 10;
    world.Step();
    ASSERT_EQ(pool->masksPool.size(), 10u);
    for (Mask* m : pool->masksPool) {
        EXPECT_FALSE(m->InUse()) << "stamps start hidden";
        EXPECT_FLOAT_EQ(m->gameObject()->transform.localScale.x, GameSettings::Instance().railMaskScale);
    }

    // Two stamps handed out and shown: positions 1 and 2 (the search starts after 0).
    for (int expected : {1, 2}) {
        Mask* m = pool->RequestMask();
        EXPECT_EQ(m, pool->masksPool[static_cast<size_t>(expected)]);
        EXPECT_FALSE(m->InUse()) << "the caller shows it";
        // Handing a stamp out does not mark it as used. It counts as free until Activate shows it.
        m->Activate({}, 0, 0, {});
    }
    ASSERT_EQ(pool->LastIndex(), 2);
    pool->masksPool[1]->Deactivate();
    pool->masksPool[2]->Deactivate();
    pool->masksPool[3]->Activate({}, 0, 0, {});
    pool->masksPool[4]->Activate({}, 0, 0, {});
    // Stamps 1 and 2 are free again, but the search goes on from the last index, 2. It passes 3
    // and 4, which are shown, and takes 5.
    EXPECT_EQ(pool->RequestMask(), pool->masksPool[5]);
    EXPECT_EQ(pool->LastIndex(), 5);

    for (Mask* m : pool->masksPool) m->Activate({}, 0, 0, {});
    // With no free stamp left, the pool adds one at the end, index 10, instead of failing or
    // reusing a shown one.
    Mask* extra = pool->RequestMask();
    EXPECT_EQ(pool->masksPool.size(), 11u);
    EXPECT_EQ(extra, pool->masksPool.back());
    EXPECT_TRUE(extra->InUse()) << "a new stamp comes shown";
    EXPECT_EQ(extra->spriteRenderer->maskInteraction, engine::MaskInteraction::VisibleInsideMask);
    game::GameSettings::Reset();
}

}  // namespace
