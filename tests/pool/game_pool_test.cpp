/*
 * Checks the object pool through GamePoolManager's static calls, from registering a template to
 * tearing down pools together with their engine. The fixture gives the tests a live engine, a pool
 * named "Fx" and a template whose copies carry a counting component. The usual path is to add a
 * template, take a copy, activate it, return it and step the engine. The step matters: a returned
 * copy is handed out again only after a frame has run, so many checks differ just by where Step
 * stands. Pools belong to the running engine, which is why nothing may survive from one engine to
 * the next.
 */
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "game/pool/game_pool_manager.h"
#include "game/pool/game_pool_timer.h"
#include "game/pool/pool_listener.h"

namespace {

using engine::GameObject;
using game::GamePoolManager;
using game::GamePoolSettings;

// Counts what the pool tells a copy, and what it does to its effect.
struct Burst : engine::ComponentT<Burst>, game::PoolListener, game::PoolEffect {
    int activations = 0, deactivations = 0, restarts = 0, loopStops = 0, trailStops = 0;
    bool looping = false;
    std::any lastValue;
    void OnPoolActivate(const std::any& value) override { ++activations; lastValue = value; }
    void OnPoolDeactivate() override { ++deactivations; }
    // Keeps the flag it was given, so a test can tell a looping restart from a plain one and see
    // StopLoop clear it.
    void RestartEffect(bool isForceLoop) override { ++restarts; looping = isForceLoop; }
    void StopLoop() override { ++loopStops; looping = false; }
    void StopTrail() override { ++trailStops; }
};

// The engine is a member and so exists before SetUp runs, which lets SetUp create the pool.
// Members are destroyed in reverse order, so the template goes before the engine.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is static and shared by all tests. Without this, the check for an empty log in
        // LookupsReportWhatIsMissing could see entries of an earlier test.
        engine::Log::Clear();
        templ = GameObject::CreateTemplate("Burst");
        templ->AddComponent<Burst>();
        GamePoolManager::CreatePool("Fx");
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) eng.Step(1.0 / 60.0);
    }
    // Counts every tracked copy of the entry, busy or idle. It dereferences the dictionary, so
    // call it only while the pools exist; after ClearAll the dictionary is null.
    size_t Copies(int id) const {
        return (*GamePoolManager::GamePoolDict())["Fx"]->GamePoolObjectDict.at(id)->GamePoolTrackerList.size();
    }
    // The holder of the pool "Fx" alone. GamePoolManager::PoolHolder() is a different object, the
    // root whose destruction takes all pools with it.
    GameObject* Holder() const { return (*GamePoolManager::GamePoolDict())["Fx"]->PoolHolder(); }

    engine::Engine eng;
    std::unique_ptr<GameObject> templ;
};

TEST_F(PoolTest, RegisteringTwiceKeepsTheIdAndTheCopies) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 3, {});
    // The second call asks for 5 copies, yet the entry keeps the 3 it has: a known template is not
    // filled up again.
    EXPECT_EQ(GamePoolManager::AddTemplateToPool("Fx", templ.get(), 5, {}), id);
    EXPECT_EQ(Copies(id), 3u);
    EXPECT_EQ(Holder()->ChildCount(), 3u);
    // A second template gets the next id.
    auto other = GameObject::CreateTemplate("Spark");
    // Registered with 0 copies, so the holder still has only the three children made from the
    // first template and the name check below holds for each of them.
    EXPECT_EQ(GamePoolManager::AddTemplateToPool("Fx", other.get(), 0, {}), id + 1);
    // Idle copies wait switched off, out of view, under the pool's holder.
    for (size_t i = 0; i < Holder()->ChildCount(); ++i) {
        EXPECT_FALSE(Holder()->GetChild(i)->activeSelf());
        EXPECT_EQ(Holder()->GetChild(i)->name, "Burst");
    }
    EXPECT_EQ(GamePoolManager::PoolHolder()->position(), (engine::Vec3{-60, 0, 0}));
}

TEST_F(PoolTest, RegisteringFailsWithoutPoolOrTemplate) {
    // An id of -1 reports failure, both for an unknown pool name and for a null template.
    EXPECT_EQ(GamePoolManager::AddTemplateToPool("Nope", templ.get(), 1, {}), -1);
    EXPECT_EQ(GamePoolManager::AddTemplateToPool("Fx", nullptr, 1, {}), -1);
}

TEST_F(PoolTest, EmptyEntryGrowsOnFirstRequest) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 0, {});
    GameObject* copy = GamePoolManager::TakeFromPool("Fx", id);
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->activeSelf());  // the caller places and activates it
    EXPECT_EQ(Copies(id), 1u);
}

// Traces one entry through its states: 2 copies, both taken, one returned, a third made because
// the returned one is not free yet, then the returned one handed out again with the count still at
// 3.
TEST_F(PoolTest, BusyCopiesAreNotHandedOutTwiceAndReturnedOnesComeBackAfterAFrame) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 2, {});
    GameObject* a = GamePoolManager::TakeFromPool("Fx", id);
    // Asks by template instead of by id. Both ways must reach the same entry, or this copy could
    // not be compared with the first.
    GameObject* b = GamePoolManager::TakeFromPool("Fx", templ.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);

    GamePoolManager::ActivatePooled(a);
    // Moved away from the origin so that the zero local position checked after the return proves a
    // reset.
    a->SetPosition({3, 4, 0});
    ASSERT_TRUE(GamePoolManager::ReturnToPool(a, false));
    // The move back under the holder happens at once, within the call. Switching the copy off is
    // checked only after the next frame.
    EXPECT_EQ(a->parent(), Holder());
    EXPECT_EQ(a->transform.localPosition, (engine::Vec3{}));
    // Still busy in the frame of its return: a third request makes a new copy.
    GameObject* c = GamePoolManager::TakeFromPool("Fx", id);
    EXPECT_NE(c, a);
    EXPECT_EQ(Copies(id), 3u);

    Step();
    EXPECT_FALSE(a->activeSelf());
    // The other two copies are still out, so the returned one is the only one that can be given
    // without growing.
    EXPECT_EQ(GamePoolManager::TakeFromPool("Fx", id), a);
    EXPECT_EQ(Copies(id), 3u);
}

// All three copies are idle at each request, so a pool that searched from the front every time
// would give the same one three times and the set would hold 1 instead of 3.
TEST_F(PoolTest, CopiesAreUsedInTurn) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 3, {});
    std::vector<GameObject*> seen;
    for (int i = 0; i < 3; ++i) {
        GameObject* g = GamePoolManager::TakeFromPool("Fx", id);
        GamePoolManager::ActivatePooled(g);
        GamePoolManager::ReturnToPool(g, false);
        // Lets the copy become free before the next request. Without the frame it would still be
        // busy, and the test would pass even if copies were not used in turn.
        Step();
        seen.push_back(g);
    }
    EXPECT_EQ(std::set<GameObject*>(seen.begin(), seen.end()).size(), 3u);
}

TEST_F(PoolTest, ReturningTwiceOrReturningStrangersFails) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 1, {});
    GameObject* a = GamePoolManager::TakeFromPool("Fx", id);
    GamePoolManager::ActivatePooled(a);
    EXPECT_TRUE(GamePoolManager::ReturnToPool(a, false));
    EXPECT_FALSE(GamePoolManager::ReturnToPool(a, false, false)) << "still returning";
    Step();
    // The second argument asks to destroy an object that is not pooled. A copy that is already
    // back still belongs to its pool, so the call fails and the copy must survive.
    EXPECT_FALSE(GamePoolManager::ReturnToPool(a, true)) << "already back";
    EXPECT_FALSE(a->destroyed());

    EXPECT_FALSE(GamePoolManager::ReturnToPool(nullptr, true));
    GameObject* stranger = GameObject::Create("Stranger");
    // An object from no pool is refused and left alone when the flag is false. With true it is
    // destroyed, and the call reports success.
    EXPECT_FALSE(GamePoolManager::ReturnToPool(stranger, false));
    EXPECT_FALSE(stranger->destroyed());
    EXPECT_TRUE(GamePoolManager::ReturnToPool(stranger, true));
    EXPECT_TRUE(stranger->destroyed());
}

// The way back must not depend on the copy having been active. With a single copy, one stuck as
// busy would force a second and raise the count to 2.
TEST_F(PoolTest, ACopyReturnedWhileOffIsFreeAgain) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 1, {});
    GameObject* a = GamePoolManager::TakeFromPool("Fx", id);
    ASSERT_TRUE(GamePoolManager::ReturnToPool(a, false));  // never switched on
    Step();
    EXPECT_EQ(GamePoolManager::TakeFromPool("Fx", id), a);
    EXPECT_EQ(Copies(id), 1u);
}

// Five copies are out with an average of 2, so three of them must be destroyed on their way back
// instead of being kept.
TEST_F(PoolTest, AverageCountShrinksThePoolAsCopiesComeBack) {
    GamePoolSettings settings;
    settings.isUseAverageCount = true;
    settings.averageCount = 2;
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 0, settings);
    std::vector<GameObject*> out;
    for (int i = 0; i < 5; ++i) {
        out.push_back(GamePoolManager::TakeFromPool("Fx", id));
        GamePoolManager::ActivatePooled(out.back());
    }
    ASSERT_EQ(Copies(id), 5u);
    for (GameObject* g : out) GamePoolManager::ReturnToPool(g, false);
    Step(2);
    EXPECT_EQ(Copies(id), 2u);
    EXPECT_EQ(Holder()->ChildCount(), 2u);
    // What is left still serves, without growing.
    GameObject* x = GamePoolManager::TakeFromPool("Fx", id);
    GameObject* y = GamePoolManager::TakeFromPool("Fx", id);
    EXPECT_NE(x, y);
    EXPECT_EQ(Copies(id), 2u);
}

TEST_F(PoolTest, LookupsReportWhatIsMissing) {
    EXPECT_EQ(GamePoolManager::TakeFromPool("NeverMade", 1), nullptr);
    EXPECT_EQ(GamePoolManager::TakeFromPool("NeverMade", templ.get()), nullptr);
    EXPECT_FALSE(GamePoolManager::PoolContains("NeverMade", 1));
    // Must stand before the lookups in "Fx" below, since those do write errors.
    EXPECT_TRUE(engine::Log::Entries().empty()) << "a pool never made is no error";

    EXPECT_EQ(GamePoolManager::TakeFromPool("Fx", 7), nullptr);
    EXPECT_TRUE(engine::Log::Contains("ObjectId 7 not found in pool Fx", engine::LogLevel::Error));
    EXPECT_EQ(GamePoolManager::TakeFromPool("Fx", templ.get()), nullptr);
    EXPECT_TRUE(engine::Log::Contains("Object Burst not found in pool Fx", engine::LogLevel::Error));
}

TEST_F(PoolTest, RemovedEntryDestroysItsCopiesAndComesBackUnderItsId) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 2, {});
    GameObject* busy = GamePoolManager::TakeFromPool("Fx", id);
    GamePoolManager::RemoveObjectFromPool("Fx", id);
    // Removal reaches copies that are handed out as well, and the mark is set at once, before any
    // frame runs.
    EXPECT_TRUE(busy->destroyed());
    EXPECT_FALSE(GamePoolManager::PoolContains("Fx", id));
    EXPECT_FALSE(GamePoolManager::PoolContains("Fx", templ.get()));
    EXPECT_EQ(GamePoolManager::TakeFromPool("Fx", templ.get()), nullptr);
    // The request was made by template, yet the message names id 1: the template's id outlives the
    // removed entry. That is also why registering again below gives the same id.
    EXPECT_TRUE(engine::Log::Contains("ObjectId 1 not found in pool Fx", engine::LogLevel::Error));
    Step();
    // Destroyed copies leave the holder's child list only once a frame has run.
    EXPECT_EQ(Holder()->ChildCount(), 0u);

    GamePoolManager::RemoveObjectFromPool("Fx", 9);
    EXPECT_TRUE(engine::Log::Contains("ObjectId 9 not found in pool Fx for remove", engine::LogLevel::Error));

    // Registered again, the template keeps its id and can be taken again.
    EXPECT_EQ(GamePoolManager::AddTemplateToPool("Fx", templ.get(), 2, {}), id);
    EXPECT_TRUE(GamePoolManager::PoolContains("Fx", templ.get()));
    EXPECT_NE(GamePoolManager::TakeFromPool("Fx", id), nullptr);
}

// Destroying a parent takes the pooled child with it. The pool must drop the dead copy by the next
// frame, or a later request could be given a destroyed object.
TEST_F(PoolTest, ACopyDestroyedByItsHolderLeavesThePool) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 1, {});
    GameObject* parent = GameObject::Create("Holder");
    GameObject* a = GamePoolManager::TakeFromPool("Fx", id);
    a->SetParent(parent);
    GamePoolManager::ActivatePooled(a);
    GameObject::Destroy(parent);
    Step();
    EXPECT_EQ(Copies(id), 0u);
    EXPECT_NE(GamePoolManager::TakeFromPool("Fx", id), nullptr);
}

TEST_F(PoolTest, ListenersAndEffectsFollowTheCopy) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 1, {});
    GameObject* a = GamePoolManager::TakeFromPool("Fx", id);
    auto* burst = a->GetComponent<Burst>();
    // The value goes to the listener and the flag to the effect. The literal is a float, so the
    // any_cast below must name float too; asking for double would throw.
    GamePoolManager::ActivatePooledWithEffects(a, std::any(2.5f), true);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(burst->activations, 1);
    ASSERT_TRUE(burst->lastValue.has_value());
    EXPECT_EQ(std::any_cast<float>(burst->lastValue), 2.5f);
    EXPECT_EQ(burst->restarts, 1);
    EXPECT_TRUE(burst->looping);
    GamePoolManager::StopLoopParticles(a);
    EXPECT_FALSE(burst->looping);
    GamePoolManager::ReturnToPool(a, false);
    // Listeners hear of the return within the call, so no Step is needed here.
    EXPECT_EQ(burst->deactivations, 1);
}

TEST_F(PoolTest, TimerSendsTheCopyBack) {
    auto timed = GameObject::CreateTemplate("Timed");
    timed->AddComponent<Burst>();
    // Set on the template only; the copies take the time over from it.
    timed->AddComponent<game::GamePoolTimer>()->TimeToReturn = 0.5f;
    const int id = GamePoolManager::AddTemplateToPool("Fx", timed.get(), 1, {});
    GameObject* a = GamePoolManager::TakeFromPool("Fx", id);
    GamePoolManager::ActivatePooledWithEffects(a, {}, false);
    auto* timer = a->GetComponent<game::GamePoolTimer>();
    // 15 frames of 1/60 s are 0.25 s, half of the 0.5 s set above. One frame is about 0.033 of the
    // progress, so the tolerance allows for being one frame off.
    Step(15);
    EXPECT_NEAR(timer->GetProgress(), 0.5f, 0.05f);
    EXPECT_TRUE(a->activeSelf());
    // Now 31 frames have run, about 0.517 s, so the timer has returned the copy. The single Step
    // further down then switches it off and frees it.
    Step(16);
    auto* burst = a->GetComponent<Burst>();
    EXPECT_EQ(burst->trailStops, 1);
    EXPECT_EQ(burst->loopStops, 1);
    EXPECT_EQ(burst->deactivations, 1);
    Step();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(GamePoolManager::TakeFromPool("Fx", id), a);
}

TEST_F(PoolTest, ATimedObjectOutsideAnyPoolIsDestroyed) {
    GameObject* loose = GameObject::Create("Loose");
    loose->AddComponent<game::GamePoolTimer>()->SetTimer(0.1f);
    // 3 frames are 0.05 s of the 0.1 s set, so the object still exists. After 5 more it is at
    // about 0.133 s and must be gone.
    Step(3);
    EXPECT_EQ(eng.Find("Loose"), loose);
    Step(5);
    EXPECT_EQ(eng.Find("Loose"), nullptr);
}

TEST_F(PoolTest, ClearPoolDestroysEveryCopy) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 2, {});
    GameObject* busy = GamePoolManager::TakeFromPool("Fx", id);
    // Moved out from under the pool's holder, so destroying the holder alone would not reach this
    // copy; the pool has to destroy it itself.
    busy->SetParent(GameObject::Create("Elsewhere"));
    GameObject* holder = Holder();
    GamePoolManager::ClearPool("Fx");
    EXPECT_TRUE(busy->destroyed());
    EXPECT_TRUE(holder->destroyed());
    // Clearing one pool removes just its entry and keeps the dictionary. Only ClearAll below makes
    // the dictionary and the root null.
    EXPECT_EQ(GamePoolManager::GamePoolDict()->count("Fx"), 0u);
    Step();
    GamePoolManager::ClearAll();
    EXPECT_EQ(GamePoolManager::GamePoolDict(), nullptr);
    EXPECT_EQ(GamePoolManager::PoolHolder(), nullptr);
}

TEST_F(PoolTest, PoolsGoWithTheirRoot) {
    const int id = GamePoolManager::AddTemplateToPool("Fx", templ.get(), 1, {});
    GameObject* out = GamePoolManager::TakeFromPool("Fx", id);
    // Keeps the copy alive when the root is destroyed, since it is no longer below it.
    out->SetParent(GameObject::Create("Elsewhere"));
    GameObject::Destroy(GamePoolManager::PoolHolder());
    Step();
    EXPECT_EQ(GamePoolManager::GamePoolDict(), nullptr);
    // The copy still out is an ordinary object now.
    EXPECT_FALSE(GamePoolManager::ReturnToPool(out, false));
    EXPECT_TRUE(GamePoolManager::ReturnToPool(out, true));
    // A new pool starts from scratch.
    GamePoolManager::CreatePool("Fx");
    // The first id is 1, so numbering has started over as well; a counter that carried on would
    // give 2.
    EXPECT_EQ(GamePoolManager::AddTemplateToPool("Fx", templ.get(), 1, {}), 1);
}

// A plain TEST, because the fixture would keep an engine of its own alive and the moment without
// any engine could not be checked.
TEST(PoolEngines, EachEngineStartsWithoutPools) {
    auto templ = GameObject::CreateTemplate("Burst");
    {
        engine::Engine eng;
        GamePoolManager::CreatePool("Fx");
        GamePoolManager::AddTemplateToPool("Fx", templ.get(), 2, {});
        GamePoolManager::TakeFromPool("Fx", 1);
    }
    EXPECT_EQ(GamePoolManager::GamePoolDict(), nullptr);
    // With a new engine running, the old pool name must be unknown again, so the request gives
    // null and not a copy from the engine before.
    engine::Engine eng;
    EXPECT_EQ(GamePoolManager::TakeFromPool("Fx", 1), nullptr);
}

}  // namespace
