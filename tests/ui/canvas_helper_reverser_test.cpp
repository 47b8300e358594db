// Keeping an object where a reference is after the safe-area fitting moved its parent.
#include <gtest/gtest.h>

#include <memory>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area_fitter.h"
#include "engine/world/screen.h"
#include "game/ui/canvas_helper_reverser.h"

namespace {

using engine::Vec2;

// Makes a child stretched over its parent, so a shift of the parent's rectangle shows up in the
// child's screen pivot.
engine::GameObject* Filling(const char* name, engine::GameObject* parent) {
    engine::GameObject* o = engine::GameObject::Create(name, parent);
    o->AddComponent<engine::RectTransform>()->Stretch();
    return o;
}

class ReverserTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The middle of this safe area lies at 150 + 1720 / 2 = 1010, against 960 for the full
        // screen. With equal margins the two middles would coincide and the tests could not tell
        // fitted content from unfitted.
        engine::Screen::SetSize(Vec2{1080, 1920});
        // A notch at the top and a bar at the bottom of different heights.
        engine::Screen::SetSafeArea(engine::Rect{0, 150, 1080, 1720});
        e = std::make_unique<engine::Engine>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        full = Filling("FullScreen", canvas);
        safe = Filling("SafeArea", canvas);
        fitter = safe->AddComponent<engine::SafeAreaFitter>();
    }
    void TearDown() override {
        // The screen overrides are static and outlive the engine, so they are cleared here or they
        // would carry over into later tests.
        e.reset();
        engine::Screen::SetSafeArea(std::nullopt);
        engine::Screen::SetSize(std::nullopt);
    }
    static Vec2 Pivot(engine::GameObject* o) { return o->GetComponent<engine::RectTransform>()->screenPivot(); }

    std::unique_ptr<engine::Engine> e;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* full = nullptr;
    engine::GameObject* safe = nullptr;
    engine::SafeAreaFitter* fitter = nullptr;
};

TEST_F(ReverserTest, AUiObjectStaysOnItsReferenceWheneverTheFittingIsApplied) {
    // "Before" and "After" give the sibling check its meaning: view must stay at index 1, whereas
    // re-adding it at the end of the list would leave it at 3, behind "Plain".
    Filling("Before", safe);
    engine::GameObject* view = Filling("OfflineIncomeParent", safe);
    Filling("After", safe);
    // The control: a sibling without a reverser, which shows where the fitting alone puts the
    // content.
    engine::GameObject* plain = Filling("Plain", safe);
    auto* r = view->AddComponent<game::CanvasHelperReverser>();
    r->CanvasHelperToObserve = fitter;
    r->clearParent = full;
    // Its fields are set after it was made, as a scene builder does: it follows the
    // fitter from its start.

    e->Step(1.0 / 60);  // the fitter starts and applies
    // Fatal on purpose: if the fitting moved nothing, the checks below would pass without the
    // reverser doing any work.
    ASSERT_GT(std::abs(Pivot(plain).y - Pivot(full).y), 10) << "the fitting must move the content";
    EXPECT_NEAR(Pivot(view).x, Pivot(full).x, 0.01f);
    EXPECT_NEAR(Pivot(view).y, Pivot(full).y, 0.01f);
    EXPECT_EQ(view->SiblingIndex(), 1) << "drawing order kept";

    // The middle is now 40 + 1700 / 2 = 890, on the other side of 960, so a correction worked out
    // once for the first area would miss here.
    engine::Screen::SetSafeArea(engine::Rect{0, 40, 1080, 1700});
    e->Step(1.0 / 60);
    EXPECT_NEAR(Pivot(view).y, Pivot(full).y, 0.01f);
}

TEST_F(ReverserTest, APlainObjectTakesTheReferencesWorldPositionAndKeepsItsPlace) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->transform.localPosition = {5, 2, 0};
    engine::GameObject::Create("First", holder);
    engine::GameObject* o = engine::GameObject::Create("Moved", holder);
    engine::GameObject::Create("Last", holder);
    o->transform.localPosition = {1, 1, 0};
    engine::GameObject* reference = engine::GameObject::Create("Reference");
    // World and local positions differ under Holder: to stand at (-3, 4) the object needs the
    // local position (-8, 2). Copying the reference's local position as it is would put it at (2,
    // 6).
    reference->transform.localPosition = {-3, 4, 0};

    auto* r = o->AddComponent<game::CanvasHelperReverser>();
    r->clearParent = reference;
    // Called directly, with no fitter set and no frame stepped, so the move has to be complete
    // when the call returns.
    r->ReversePosition();
    EXPECT_EQ(o->parent(), holder);
    EXPECT_EQ(o->SiblingIndex(), 1);
    EXPECT_NEAR(o->position().x, -3, 1e-4f);
    EXPECT_NEAR(o->position().y, 4, 1e-4f);
}

TEST_F(ReverserTest, ItStopsFollowingTheFitterWhenDestroyed) {
    engine::GameObject* view = Filling("View", safe);
    auto* r = view->AddComponent<game::CanvasHelperReverser>();
    r->CanvasHelperToObserve = fitter;
    r->clearParent = full;
    e->Step(1.0 / 60);
    // Exactly one listener: the reverser subscribed during the first frame, and only once.
    EXPECT_EQ(fitter->onApplied.Count(), 1u);
    engine::GameObject::Destroy(view);
    // The count is read a frame after Destroy, once the removal has gone through.
    e->Step(1.0 / 60);
    EXPECT_EQ(fitter->onApplied.Count(), 0u);
}

}  // namespace
