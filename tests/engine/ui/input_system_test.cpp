/*
 * Feeds pointer and wheel events into a running engine and checks which object or listener hears
 * them. Send injects one event and steps one frame, so assertions see the state after the event
 * was handled. World objects with colliders and UI panels under one canvas are placed so that a
 * press hits, overlaps or misses them, and probes write the calls they get to a shared log that is
 * compared in order. Event positions have y running down from the top of the screen, while panel
 * rectangles and world positions have y running up, so one place has a different y in each.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "engine/world/sprite_renderer.h"

using namespace engine;

namespace {

using Type = InputEvent::Type;

// Writes every pointer call it gets as "<object> <call>".
class PointerProbe : public ComponentT<PointerProbe> {
public:
    // The log belongs to the fixture; the probe keeps just a pointer to it.
    explicit PointerProbe(std::vector<std::string>* out) : _out(out) {}
    bool HandlesPointer() const override { return true; }
    void OnPointerDown(PointerEventData& d) override { Log("down", d); }
    void OnPointerUp(PointerEventData& d) override { Log("up", d); }
    void OnPointerClick(PointerEventData& d) override { Log("click", d); }
    void OnBeginDrag(PointerEventData& d) override { Log("begin", d); }
    void OnDrag(PointerEventData& d) override { Log("drag", d); }
    void OnEndDrag(PointerEventData& d) override { Log("end", d); }
    PointerEventData last;

private:
    // Keeps a copy of the data, so a test can examine the latest call after the step has returned.
    void Log(const char* what, const PointerEventData& d) {
        last = d;
        _out->push_back(name() + " " + what);
    }
    std::vector<std::string>* _out;
};

// A 1080×1920 screen, a camera showing 10 world units of height (192 px per unit, the
// world origin at the screen centre), and a canvas at the reference resolution.
class InputFixture : public ::testing::Test {
protected:
    Engine engine;
    std::vector<std::string> log;
    GameObject* canvasObj = nullptr;
    InputSystem* input = nullptr;

    void SetUp() override {
        Screen::SetSize(Vec2{1080, 1920});
        // orthographicSize is half the visible height, so 5 gives the 10 units.
        GameObject::Create("Camera")->AddComponent<Camera>()->orthographicSize = 5;
        canvasObj = GameObject::Create("Canvas");
        canvasObj->AddComponent<Canvas>();
        input = &InputSystem::Get();
        // Runs one frame before the first test event, so the camera and the canvas are already in
        // place when input arrives.
        engine.Step(1.0 / 60);
    }
    // The radius of 0.5 is 96 px on screen, so a station at the origin covers x from 444 to 636
    // along the centre line. It has a collider but no handler; tests that need one add a probe.
    GameObject* Station(const char* name, Vec2 at, int order = 0, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform.localPosition = Vec3(at);
        o->AddComponent<CircleCollider2D>()->radius = 0.5f;
        o->AddComponent<SpriteRenderer>()->sortingOrder = order;
        return o;
    }
    // With anchors and pivot at the lower left corner, the rectangle's x, y, w and h can be used
    // directly as position and size. {100, 100, 200, 200} then covers screen x 100 to 300 and,
    // with y flipped, 1920 − 300 = 1620 to 1820. A nested panel is placed from its parent's
    // corner.
    GameObject* Panel(const char* name, Rect canvasRect, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent ? parent : canvasObj);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
        rt->sizeDelta = {canvasRect.w, canvasRect.h};
        rt->SetAnchoredPosition({canvasRect.x, canvasRect.y});
        o->AddComponent<Image>();
        return o;
    }
    // One event per frame. Tests that need two events within the same frame must call InjectEvent
    // themselves.
    void Send(Type t, Vec2 at, int id = 0, float wheel = 0) {
        InputEvent e;
        e.type = t;
        e.position = at;
        e.pointerId = id;
        e.wheel = wheel;
        engine.InjectEvent(e);
        engine.Step(1.0 / 60);
    }
    // Press and release fall in consecutive frames at the same point, so the distance moved is
    // zero and no drag can start.
    void Tap(Vec2 at) {
        Send(Type::PointerDown, at);
        Send(Type::PointerUp, at);
    }
};

TEST_F(InputFixture, UiTakesThePressBeforeTheWorldBeneath) {
    Station("station", {0, 0})->AddComponent<PointerProbe>(&log);
    GameObject* button = Panel("button", {440, 860, 200, 200});  // over the screen centre
    int clicks = 0;
    button->AddComponent<Button>()->onClick.Add(this, [&] { ++clicks; });
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The press is consumed by the UI, not shared: the station beneath hears nothing, not even the
    // down call.
    EXPECT_TRUE(log.empty());

    // A group that lets hits through hands the press to the station under it.
    button->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // The release is reported before the click that it completes.
    EXPECT_EQ(log, (std::vector<std::string>{"station down", "station up", "station click"}));
}

TEST_F(InputFixture, ButtonsClickOnlyWhenInteractable) {
    GameObject* panel = Panel("panel", {0, 0, 1080, 400});
    GameObject* button = Panel("button", {100, 100, 200, 200}, panel);
    auto* b = button->AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add(this, [&] { ++clicks; });
    // Screen y 1720 is canvas y 1920 − 1720 = 200, the middle of the button.
    Send(Type::PointerDown, {200, 1720});
    EXPECT_TRUE(b->pressed());
    // A held button is darkened through the image's state tint, which leaves the image's own
    // colour free for other uses.
    EXPECT_LT(button->GetComponent<Image>()->stateTint.r, 1);
    Send(Type::PointerUp, {200, 1720});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(b->pressed());

    // The group sits on the parent, so this shows that the setting reaches down to the button.
    panel->AddComponent<CanvasGroup>()->interactable = false;
    Tap({200, 1720});
    EXPECT_EQ(clicks, 1);
    // Swaps which of the two switches is off. The group allows clicks again, so the last tap
    // depends on the button's own flag alone.
    b->interactable = true;
    panel->GetComponent<CanvasGroup>()->interactable = true;
    b->interactable = false;
    Tap({200, 1720});
    EXPECT_EQ(clicks, 1);
}

// A press becomes a drag only after moving far enough from where it began, and a press that turned
// into a drag ends without a click. The last part moves by (8, −5), about 9.4 px, and still counts
// as a click.
TEST_F(InputFixture, DragStartsOnlyPastTheThreshold) {
    auto* probe = Station("station", {0, 0})->AddComponent<PointerProbe>(&log);
    Send(Type::PointerDown, {540, 960});
    Send(Type::PointerMove, {546, 960});  // 6 px: still a press
    EXPECT_EQ(log, (std::vector<std::string>{"station down"}));
    // This move is 20 px from the press. Crossing the threshold reports the begin and the first
    // drag for the same event, which is why the log shows one begin but two drags.
    Send(Type::PointerMove, {560, 960});
    // 732 is 192 px right of the centre, which the camera maps to world x = 1.
    Send(Type::PointerMove, {732, 960});
    Send(Type::PointerUp, {732, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"station down", "station begin", "station drag",
                                             "station drag", "station up", "station end"}));
    // Drag data: world position through the camera, delta since the last event.
    EXPECT_NEAR(probe->last.worldPosition.x, 1, 1e-4);
    // The press position stays where the finger went down, however far the drag has gone.
    EXPECT_EQ(probe->last.pressPosition, (Vec2{540, 960}));

    log.clear();
    Send(Type::PointerDown, {540, 960});
    Send(Type::PointerMove, {548, 955});
    Send(Type::PointerUp, {548, 955});
    EXPECT_EQ(log, (std::vector<std::string>{"station down", "station up", "station click"}));
}

// The collider that is hit and the next object up have no handler, so the search climbs two levels
// before it finds one. The owner then gets the up and the click as well.
TEST_F(InputFixture, ThePressBubblesToTheFirstHandlerUpTheTree) {
    GameObject* owner = GameObject::Create("owner");
    owner->AddComponent<PointerProbe>(&log);
    GameObject* middle = GameObject::Create("middle", owner);
    Station("child", {0, 0}, 0, middle);  // a collider without a handler
    Tap({540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"owner down", "owner up", "owner click"}));
}

// All three circles cover the origin, since their centres are at most 0.2 away and the radius is
// 0.5. Order 7 beats 5; once that object is hidden, the two left are equal at 5 and the one later
// in the tree wins.
TEST_F(InputFixture, TheTopmostColliderWinsBySortingThenTreeOrder) {
    Station("under", {0, 0}, 5)->AddComponent<PointerProbe>(&log);
    Station("over", {0.2f, 0}, 7)->AddComponent<PointerProbe>(&log);
    Station("later", {-0.2f, 0}, 5)->AddComponent<PointerProbe>(&log);
    Send(Type::PointerDown, {540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"over down"}));
    // Ends the first press before the scene changes, so the second down starts afresh. The lines
    // it adds are cleared away.
    Send(Type::PointerUp, {540, 960});
    log.clear();
    engine.Find("over")->SetActive(false);
    Send(Type::PointerDown, {540, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"later down"}));
}

TEST_F(InputFixture, FreeDragPansAndAFreeTapIsATapOnTheEmptyMap) {
    std::vector<Vec2> pans;
    int panEnds = 0, taps = 0, fingerDowns = 0;
    input->onPan.Add(this, [&](Vec2 d) { pans.push_back(d); });
    input->onPanEnd.Add(this, [&] { ++panEnds; });
    input->onTapEmpty.Add(this, [&](const PointerEventData&) { ++taps; });
    input->onFingerDown.Add(this, [&](const PointerEventData&) { ++fingerDowns; });

    Send(Type::PointerDown, {100, 100});
    Send(Type::PointerMove, {105, 100});
    EXPECT_TRUE(pans.empty());
    // The earlier 5 px move raised nothing, but it is not lost: the first pan reports (30, 10),
    // not the (25, 10) since the last event.
    Send(Type::PointerMove, {130, 110});
    Send(Type::PointerMove, {150, 110});
    Send(Type::PointerUp, {150, 110});
    ASSERT_EQ(pans.size(), 2u);
    EXPECT_EQ(pans[0], (Vec2{30, 10}));  // the whole way from the press
    EXPECT_EQ(pans[1], (Vec2{20, 0}));
    EXPECT_EQ(panEnds, 1);
    EXPECT_EQ(taps, 0);

    Tap({300, 300});
    EXPECT_EQ(taps, 1);
    // Neither a press on a station nor one on the UI is a tap on the map.
    Station("station", {0, 0})->AddComponent<PointerProbe>(&log);
    Tap({540, 960});
    Panel("panel", {0, 0, 200, 200});
    // Canvas point (50, 20), inside the panel. The panel has no handler, yet it still keeps the
    // tap from reaching the map.
    Tap({50, 1900});
    EXPECT_EQ(taps, 1);
    // Finger-down is raised for each press wherever it lands: the drag, the tap on the map, the
    // one on the station and the one on the panel.
    EXPECT_EQ(fingerDowns, 4);
    EXPECT_EQ(pans.size(), 2u);
}

TEST_F(InputFixture, TwoFreeFingersPinchAndTheWheelZooms) {
    std::vector<float> factors;
    std::vector<Vec2> foci;
    int pans = 0, taps = 0;
    input->onZoom.Add(this, [&](float f, Vec2 at) { factors.push_back(f); foci.push_back(at); });
    input->onPan.Add(this, [&](Vec2) { ++pans; });
    input->onTapEmpty.Add(this, [&](const PointerEventData&) { ++taps; });

    Send(Type::PointerDown, {400, 1000}, 1);
    Send(Type::PointerDown, {600, 1000}, 2);
    EXPECT_EQ(input->pointersDown(), 2u);
    // Fingers from 200 to 300 px apart, then to 600.
    InputEvent a{Type::PointerMove, 1, {350, 1000}};
    InputEvent b{Type::PointerMove, 2, {650, 1000}};
    // Both moves go into one frame, yet each raises its own zoom. The distance goes from 200 to
    // 250 and then to 300, so the factors are 1.25 and 1.2, with a product of 1.5. The ratio read
    // from the input system covers the whole frame.
    engine.InjectEvent(a);
    engine.InjectEvent(b);
    engine.Step(1.0 / 60);
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_NEAR(factors[0] * factors[1], 300.f / 200, 1e-4);
    EXPECT_NEAR(input->pinchRatio(), 1.5f, 1e-4);
    // The focus is the midpoint between the fingers: (350 + 650) / 2 = 500.
    EXPECT_EQ(foci[1], (Vec2{500, 1000}));
    // The fingers are now at x 200 and 650, 450 px apart after 300, so the factor is again 1.5.
    Send(Type::PointerMove, {200, 1000}, 1);
    EXPECT_NEAR(factors.back(), 450.f / 300, 1e-4);
    // A frame without movement must bring the ratio back to 1, or a reader would keep zooming by
    // the old value.
    engine.Step(1.0 / 60);
    EXPECT_EQ(input->pinchRatio(), 1) << "no pinch in this frame";
    Send(Type::PointerUp, {200, 1000}, 1);
    Send(Type::PointerUp, {650, 1000}, 2);
    // Two-finger movement is kept apart from panning, and lifting the fingers afterwards does not
    // count as a tap.
    EXPECT_EQ(pans, 0);
    EXPECT_EQ(taps, 0);

    factors.clear();
    // Each wheel notch multiplies by 1.1, so two notches give 1.21 and one notch back gives 1 /
    // 1.1. The focus is the pointer's position.
    Send(Type::Wheel, {300, 400}, 0, 2);
    Send(Type::Wheel, {300, 400}, 0, -1);
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_NEAR(factors[0], 1.21f, 1e-4);
    EXPECT_NEAR(factors[1], 1 / 1.1f, 1e-4);
    EXPECT_EQ(foci.back(), (Vec2{300, 400}));
}

TEST_F(InputFixture, AHandlerDestroyedDuringThePressHearsNothingMore) {
    GameObject* station = Station("station", {0, 0});
    station->AddComponent<PointerProbe>(&log);
    Send(Type::PointerDown, {540, 960});
    GameObject::Destroy(station);
    // Lets the destruction take effect while the finger is still down. The following move of 260
    // px would start a drag if the press were still tied to the old object.
    engine.Step(1.0 / 60);
    Send(Type::PointerMove, {800, 960});
    Send(Type::PointerUp, {800, 960});
    EXPECT_EQ(log, (std::vector<std::string>{"station down"}));
}

}  // namespace
