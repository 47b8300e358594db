// Objects: activation hooks, deferred destruction, hierarchy, transforms, templates.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "recorder.h"

using namespace engine;
using enginetest::Journal;
using enginetest::Recorder;

namespace {
// Builds small object trees under a fresh Engine, changes them, and reads the result from the
// objects or from a Journal that Recorder components write their hooks to. Activation hooks run
// inside the call that causes them, so those tests look at the journal without a Step. Destruction
// takes two stages: the call marks the target, and the end of the next Step removes it and runs
// OnDestroy. Clearing the journal between stages leaves only the hooks of the stage under test.
constexpr double kFrame = 1.0 / 60.0;
}

TEST(Objects, ActivationRunsTheHooksDownTheTree) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Recorder>(&j, "c");
    // OnDisable reaches the child within this call, before any frame runs.
    parent->SetActive(false);
    EXPECT_TRUE(j.Has("c.OnDisable"));
    // activeSelf is the child's own flag and ignores the parent; activeInHierarchy also needs the
    // ancestors active. Because the own flag stays set, reactivating the parent is enough to bring
    // the child back.
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(child->activeInHierarchy());
    j.lines.clear();
    e.Step(kFrame);
    EXPECT_TRUE(j.lines.empty());  // no Update while inactive
    parent->SetActive(true);
    EXPECT_EQ(j.lines, std::vector<std::string>{"c.OnEnable"});  // Awake only once
}

TEST(Objects, ComponentsOnAnInactiveObjectAwakeWhenItFirstActivates) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    GameObject* o = GameObject::Create("o");
    // Has to come before AddComponent: on an active object, adding the component would run Awake
    // and OnEnable at once.
    o->SetActive(false);
    o->AddComponent<Recorder>(&j, "r");
    EXPECT_TRUE(j.lines.empty());
    o->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST(Objects, DestroyIsDeferredToTheFrameEnd) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    struct Killer : ComponentT<Killer> {
        GameObject* target = nullptr;
        void Update() override {
            if (target) GameObject::Destroy(target);
            // Makes the Destroy happen once; a kept pointer would refer to a removed object in the
            // next frame.
            target = nullptr;
        }
    };
    GameObject* victim = GameObject::Create("victim");
    GameObject::Create("kid", victim)->AddComponent<Recorder>(&j, "kid");
    // The killer runs first in the frame, so the victim's Update comes after the Destroy.
    GameObject* killer = GameObject::Create("killer");
    killer->AddComponent<Killer>();
    killer->SetSiblingIndex(0);
    victim->AddComponent<Recorder>(&j, "v");
    // With no target set, this frame only gets the Start hooks out of the way.
    e.Step(kFrame);
    j.lines.clear();

    killer->GetComponent<Killer>()->target = victim;
    e.Step(kFrame);
    // Destroyed in this frame: still found during the frame, gone after it.
    EXPECT_TRUE(j.Has("kid.OnDestroy"));
    EXPECT_TRUE(j.Has("v.OnDestroy"));
    // Only the victim was passed to Destroy, yet its child goes with it and is disabled before it
    // is destroyed.
    EXPECT_LT(j.IndexOf("kid.OnDisable"), j.IndexOf("kid.OnDestroy"));
    // Looked up by name because the victim pointer must not be used after the Step.
    EXPECT_EQ(e.Find("victim"), nullptr);
    j.lines.clear();
    e.Step(kFrame);
    EXPECT_TRUE(j.lines.empty());
}

TEST(Objects, DestroyedObjectsGetNoMoreCallbacksInTheSameFrame) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    struct Killer : ComponentT<Killer> {
        GameObject* target = nullptr;
        // Passes target on unchecked, so it has to be set before the first Step.
        void Update() override { GameObject::Destroy(target); }
    };
    // Created before v so that its Update runs first. In the single Step below, v.Start is logged
    // before the updates begin, then the killer marks v, which skips v's Update and LateUpdate,
    // and OnDestroy follows at the frame end.
    GameObject* k = GameObject::Create("k");
    Killer* killer = k->AddComponent<Killer>();
    GameObject* v = GameObject::Create("v");
    v->AddComponent<Recorder>(&j, "v");
    killer->target = v;
    e.Step(kFrame);
    EXPECT_TRUE(j.Has("v.Start"));
    EXPECT_FALSE(j.Has("v.Update"));
    EXPECT_FALSE(j.Has("v.LateUpdate"));
    EXPECT_TRUE(j.Has("v.OnDestroy"));
}

TEST(Objects, DestroyingParentAndChildInOneFrameFreesEachOnce) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", p);
    c->AddComponent<Recorder>(&j, "c");
    // The child is now due for removal twice, by itself and as part of p's tree.
    GameObject::Destroy(c);
    GameObject::Destroy(p);
    e.Step(kFrame);
    int destroys = 0;
    // Counts the matches, since Has could not tell one OnDestroy from two.
    for (auto& l : j.lines) destroys += (l == "c.OnDestroy");
    EXPECT_EQ(destroys, 1);
}

TEST(Objects, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
    Engine e;
    struct Pointer : ComponentT<Pointer> {
        GameObject* target = nullptr;
        Pointer* peer = nullptr;
        int value = 0;
        // Plain members such as value arrive with the copy, but pointers into the tree would still
        // lead to the template. Map swaps each for its counterpart in the clone, so a component
        // with such pointers needs this override.
        void RemapReferences(const CloneMap& m) override {
            target = m.Map(target);
            peer = m.Map(peer);
        }
    };
    // The template is held through an owning handle and stays outside the scene. Declared after
    // the engine, the handle is released before it.
    auto tmpl = GameObject::CreateTemplate("Train");
    GameObject* body = GameObject::Create("Body", tmpl.get());
    body->transform.localPosition = {1, 2, 0};
    Pointer* p = tmpl->AddComponent<Pointer>();
    // One reference to an object and one to a component, so both kinds of Map are exercised.
    p->target = body;
    p->peer = p;
    p->value = 7;

    GameObject* parent = GameObject::Create("Trains");
    GameObject* a = GameObject::Instantiate(*tmpl, parent);
    GameObject* b = GameObject::Instantiate(*tmpl, parent);
    Pointer* pa = a->GetComponent<Pointer>();
    ASSERT_NE(pa, nullptr);
    EXPECT_EQ(pa->value, 7);
    EXPECT_EQ(pa->target, a->Find("Body"));
    EXPECT_EQ(pa->peer, pa);
    // Two clones of one template must not share a child.
    EXPECT_NE(a->Find("Body"), b->Find("Body"));
    EXPECT_EQ(a->Find("Body")->position(), (Vec3{1, 2, 0}));
    EXPECT_TRUE(a->inScene());
    EXPECT_FALSE(tmpl->inScene());
    EXPECT_EQ(parent->ChildCount(), 2u);
}

TEST(Objects, WorldTransformFollowsTheParentChain) {
    Engine e;
    GameObject* root = GameObject::Create("root");
    root->transform.localPosition = {10, 0, 0};
    root->transform.localRotation = 90;
    root->transform.localScale = {2, 2, 1};
    GameObject* kid = GameObject::Create("kid", root);
    kid->transform.localPosition = {1, 0, 0};
    // Scale, then rotation, then offset: (1,0,0) doubles to (2,0,0), turns 90 degrees to (0,2,0),
    // and moves by the root's position to (10,2,0).
    Vec3 p = kid->position();
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    // Runs the chain backwards to find the local position: the offset (-10,0,0) turned back by 90
    // degrees is (0,10,0), and halved it is (0,5,0).
    kid->SetPosition({0, 0, 0});
    Vec3 back = kid->position();
    EXPECT_NEAR(back.x, 0, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    // The kid has no rotation or scale of its own, so both values come from the root.
    EXPECT_FLOAT_EQ(kid->rotation(), 90);
    EXPECT_FLOAT_EQ(kid->lossyScale().x, 2);
}

TEST(Objects, ReparentingKeepsWorldPositionWhenAsked) {
    Engine e;
    GameObject* a = GameObject::Create("a");
    a->transform.localPosition = {5, 5, 0};
    GameObject* b = GameObject::Create("b");
    b->transform.localPosition = {1, 1, 0};
    // With true the world position stays and the local one is recomputed: 1 - 5 = -4.
    b->SetParent(a, true);
    EXPECT_NEAR(b->position().x, 1, 1e-5);
    EXPECT_NEAR(b->transform.localPosition.x, -4, 1e-5);
    GameObject* c = GameObject::Create("c");
    c->transform.localPosition = {1, 1, 0};
    // With false the local position stays, so the object moves in the world: 5 + 1 = 6.
    c->SetParent(a, false);
    EXPECT_NEAR(c->position().x, 6, 1e-5);
    // A loop is refused.
    a->SetParent(b);
    // b already hangs under a, so the call leaves a as a root.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST(Objects, SiblingOrderAndLookups) {
    Engine e;
    GameObject* p = GameObject::Create("p");
    GameObject* x = GameObject::Create("x", p);
    GameObject* y = GameObject::Create("y", p);
    GameObject::Create("z", y);
    // Moves x behind y, turning the order x, y into y, x.
    x->SetAsLastSibling();
    EXPECT_EQ(p->GetChild(0), y);
    EXPECT_EQ(x->SiblingIndex(), 1);
    // Find follows a path from the object's children, while FindDeep takes a bare name and reaches
    // the grandchild. The engine's Find starts its path with the root's own name.
    EXPECT_NE(p->Find("y/z"), nullptr);
    EXPECT_NE(p->FindDeep("z"), nullptr);
    EXPECT_EQ(e.Find("p/y/z"), p->Find("y/z"));
}

TEST(Objects, DestroyComponentRemovesOnlyThatComponent) {
    Journal j;  // outlives the engine, whose shutdown still writes to it
    Engine e;
    GameObject* o = GameObject::Create("o");
    Recorder* r = o->AddComponent<Recorder>(&j, "r");
    GameObject::DestroyComponent(r);
    // The lookup stops returning the component at once, without waiting for the Step that runs its
    // OnDestroy.
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    e.Step(kFrame);
    EXPECT_TRUE(j.Has("r.OnDestroy"));
    EXPECT_TRUE(o->components().empty());
    EXPECT_FALSE(o->destroyed());
}
