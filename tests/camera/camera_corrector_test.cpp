// The start-up glide and intro zoom of the game scene's camera.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/physics/collider2d.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/map/camera_corrector.h"
#include "game/map/camera_pan.h"
#include "game/map/camera_zoom.h"
#include "game/map/map_content.h"
#include "game/persistence/user_db_manager.h"
#include "../support/game_world.h"

using namespace engine;
using game::CameraCorrector;
using game::CameraPan;
using game::CameraZoom;
using testsupport::GameWorld;
using Type = InputEvent::Type;

namespace {

// The closed formulas below hold only if this equals the time that one frame of world.Step()
// advances. With 1/60 s the glide keeps 1 - 1.5/60 = 0.975 of its remaining way per frame and the
// intro zoom about 0.98889.
constexpr double kFrame = 1.0 / 60;
// The glide covers moveSpeed × frame time of the remaining way each frame.
constexpr double kGlideKeep = 1 - 1.5 * kFrame;
// The intro zoom covers frame time / zoomSpeed of the remaining way each frame.
constexpr double kZoomKeep = 1 - kFrame / 1.5;

// 5 units from the start at (0, 0), so this glide needs 64 steps. The region 12 lock is about
// 36.06 units away and needs 142, which leaves room for tests that interrupt it at frame 20 or 30.
const Vec2 kTutorialPose{-3, 4};
const Vec2 kRegion12Lock{20, 30};

// A loaded save and the camera rig of the game scene: the camera at (0, 0, -10), zoom
// limits 6 and 40 with addZoom 8 (so the intro zoom heads for 14), bounds ±100.
class CorrectorFixture : public ::testing::Test {
protected:
    GameWorld world{"camera"};
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    CameraCorrector* corrector = nullptr;
    CameraPan* pan = nullptr;
    CameraZoom* zoom = nullptr;
    game::CameraContent content;

    // The fixed screen size makes the pixel positions in the tests land on known places, and the
    // save has to be loaded before Build() writes the last region into the current user. The
    // content values may still be changed by a test, but only before it calls Build().
    void SetUp() override {
        Screen::SetSize(Vec2{1080, 1920});
        ASSERT_TRUE(world.LoadSave());
        content.tutorialPose = kTutorialPose;
        content.zoomMin = 6;
        content.zoomMax = 40;
        content.addZoom = 8;
        content.boundsMin = {-100, -100};
        content.boundsMax = {100, 100};
    }
    // The size is static state, so it is cleared here or it would carry over into later tests of
    // the same process.
    void TearDown() override { Screen::SetSize(std::nullopt); }

    // Builds the rig for a player whose last saved region is `lastRegion`; its start-up
    // runs in the next frame.
    void Build(int lastRegion) {
        // Tests that loop over cases call Build() repeatedly. The corrector sits on an object of
        // its own, so both objects are destroyed, and a frame is run before the new rig is made.
        if (camObj) {
            GameObject::Destroy(camObj);
            GameObject::Destroy(corrector->gameObject());
            Step();
        }
        game::UserDBManager::user->Current()->lastRegionSaveIndex = lastRegion;
        camObj = GameObject::Create("Main Camera");
        camObj->transform.localPosition = {0, 0, -10};
        cam = camObj->AddComponent<Camera>();
        corrector = game::SetUpMapCamera(camObj, GameObject::Create("CameraCorrector"), content);
        // Stands in for the map: only listed ids have a lock position, and an unknown id such as
        // 99 yields nullopt, which means no glide. Region 12 has depth 5, unlike the camera's -10,
        // so a glide that copied the depth would be noticed.
        corrector->regionLockPosition = [](int id) -> std::optional<Vec3> {
            static const std::map<int, Vec3> locks{{12, Vec3(kRegion12Lock, 5)}, {3, {-10, -10, 0}}};
            auto it = locks.find(id);
            return it == locks.end() ? std::nullopt : std::optional<Vec3>(it->second);
        };
        pan = corrector->cameraMove;
        zoom = corrector->cameraZoomSmooth;
    }
    void Step(int frames = 1) { world.Step(frames); }
    // Only queues the event; the next Step() handles it. Several calls before one Step() therefore
    // land in the same frame, which the pinch relies on.
    void Send(Type t, Vec2 at, int id = 0, float wheel = 0) {
        InputEvent e;
        e.type = t;
        e.position = at;
        e.pointerId = id;
        e.wheel = wheel;
        world.engine->InjectEvent(e);
    }
    // A pinch that spreads two fingers from 200 px to 500 px apart, in the next frame.
    void QueuePinch() {
        Send(Type::PointerDown, {300, 900}, 1);
        Send(Type::PointerDown, {500, 900}, 2);
        Send(Type::PointerMove, {600, 1300}, 2);
    }
    // Lifts both fingers where QueuePinch() left them, so that the release adds no movement of its
    // own.
    void QueueRelease() {
        Send(Type::PointerUp, {300, 900}, 1);
        Send(Type::PointerUp, {600, 1300}, 2);
    }
    Vec2 CamXY() const { return camObj->position().xy(); }
};

// Where the glide from `start` toward `target` has the camera after n steps.
Vec2 GlidePoint(Vec2 start, Vec2 target, int n) {
    // Each step leaves 0.975 of the remaining way, so n steps leave 0.975^n of it. From (0, 0)
    // toward (-3, 4), four steps keep about 0.9037 and give roughly (-0.289, 0.385).
    return target + (start - target) * static_cast<float>(std::pow(kGlideKeep, n));
}
// The number of steps after which the camera is within 1 unit (nearSqrDistance 1).
int StepsToArrive(Vec2 start, Vec2 target) {
    double d = Vec2::Distance(start, target);
    // Solves d × 0.975^n <= 1 for the smallest whole n. Both logarithms are negative for d > 1, so
    // the quotient is positive: d = 5 gives 63.57, hence 64. The start must be more than 1 unit
    // away for the result to be a useful count.
    return static_cast<int>(std::ceil(std::log(1 / d) / std::log(kGlideKeep)));
}

void ExpectNear(Vec2 actual, Vec2 expected, float tol, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

// An empty target means that no glide is expected at all, not that the camera glides to the
// origin.
struct StartCase {
    const char* name;
    int lastRegion;
    std::optional<Vec2> target;
};

// Follows each glide through its whole life: first step in the start-up frame, arrival after n
// steps, pan handed back one frame later, then rest. Regions 0 and -1 both lead to the tutorial
// pose, while an id without a lock position leaves the camera where it is.
TEST_F(CorrectorFixture, StartGlidesToTheRegionSavedLastOrToTheTutorialPose) {
    const StartCase cases[] = {
        {"a new player", 0, kTutorialPose},
        {"a new game", -1, kTutorialPose},
        {"the last saved region is 12", 12, kRegion12Lock},
        {"the last saved region is not on the map", 99, std::nullopt},
    };
    for (const auto& c : cases) {
        Build(c.lastRegion);
        Step();
        if (!c.target) {
            EXPECT_EQ(CamXY(), (Vec2{0, 0})) << c.name;
            EXPECT_TRUE(pan->enabled()) << c.name;
            EXPECT_FALSE(corrector->IsMoving()) << c.name;
            continue;
        }
        Vec2 target = *c.target;
        // The first step is taken in the start-up frame.
        ExpectNear(CamXY(), GlidePoint({0, 0}, target, 1), 1e-4f, c.name);
        EXPECT_FALSE(pan->enabled()) << c.name << ": no panning during the glide";
        int n = StepsToArrive({0, 0}, target);
        // One step was already taken in the start-up frame, so n - 1 more make n in total.
        Step(n - 1);
        ExpectNear(CamXY(), GlidePoint({0, 0}, target, n), 1e-3f, c.name);
        EXPECT_FALSE(pan->enabled()) << c.name << ": arrival is seen in the next frame";
        // The corrector checks for arrival before it takes a step, so this extra frame is the one
        // that ends the glide and switches the pan on again.
        Step();
        EXPECT_TRUE(pan->enabled()) << c.name;
        EXPECT_FALSE(corrector->IsMoving()) << c.name;
        EXPECT_LE((CamXY() - target).SqrLength(), corrector->nearSqrDistance) << c.name;
        EXPECT_EQ(camObj->position().z, -10) << c.name << ": the camera keeps its depth";
        Vec2 arrived = CamXY();
        Step(30);
        EXPECT_EQ(CamXY(), arrived) << c.name << ": the glide has ended";
    }
}

TEST_F(CorrectorFixture, TheIntroZoomEasesInFromFullyZoomedOutAndSettlesOnTheTarget) {
    Build(12);
    Step();
    // The target is zoomMin + addZoom = 6 + 8. The zoom starts at the limit of 40, so 26 units
    // remain, and one frame brings it to about 39.71.
    EXPECT_EQ(corrector->targetZoom, 14);
    EXPECT_NEAR(zoom->Zoom(), 14 + 26 * kZoomKeep, 1e-4);
    EXPECT_FALSE(corrector->zoomed);
    // Finished in the first frame whose zoom rounds to 14: 26 × keep^n < 0.5.
    int n = static_cast<int>(std::ceil(std::log(0.5 / 26) / std::log(kZoomKeep)));
    Step(n - 2);
    EXPECT_FALSE(corrector->zoomed);
    EXPECT_GT(zoom->Zoom(), 14.5f);
    Step();
    EXPECT_TRUE(corrector->zoomed);
    float settled = zoom->Zoom();
    EXPECT_NEAR(settled, 14 + 26 * std::pow(kZoomKeep, n), 1e-3);
    EXPECT_LT(settled, 14.5f);
    Step(120);
    EXPECT_EQ(zoom->Zoom(), settled) << "the intro zoom does not go on after it finished";
}

struct RoundingCase {
    float zoom;
    bool finishes;
};

// The target is odd on purpose: half to even sends 5.5 to 6 and 4.5 to 4, so neither tie may
// finish the zoom. Rounding halves up would wrongly accept 4.5.
TEST_F(CorrectorFixture, TheIntroZoomFinishesWhenTheZoomRoundsHalfToEvenOntoTheTarget) {
    content.zoomMin = 1;
    content.addZoom = 4;  // target 5
    const RoundingCase cases[] = {
        {5.5f, false},  // rounds to 6
        {5.49f, true},
        {5.0f, true},
        {4.51f, true},
        {4.5f, false},  // rounds to 4
        {6.0f, false},
    };
    for (const auto& c : cases) {
        Build(0);
        // The share covered per frame is frame time / zoomSpeed, here about 1.7e-32, which is lost
        // in float precision. The finish check then sees exactly the zoom set by the test.
        corrector->zoomSpeed = 1e30f;  // steps too small to move the zoom
        // The start-up frame must run before SetZoom(), because start-up itself puts the zoom
        // fully out and would overwrite the value.
        Step();
        ASSERT_EQ(corrector->targetZoom, 5);
        ASSERT_FALSE(corrector->zoomed);
        zoom->SetZoom(c.zoom);
        Step();
        EXPECT_EQ(zoom->Zoom(), c.zoom);
        EXPECT_EQ(corrector->zoomed, c.finishes) << "zoom " << c.zoom;
    }
}

// The finish check compares a rounded zoom with the target, and no whole number equals 5.3. The
// easing therefore never finishes by itself; it only comes ever closer until a gesture ends it.
TEST_F(CorrectorFixture, AnUnevenTargetKeepsEasingUntilThePlayerZooms) {
    content.zoomMin = 1;
    content.addZoom = 4.3f;
    Build(0);
    Step(1500);
    EXPECT_FALSE(corrector->zoomed);
    EXPECT_NEAR(zoom->Zoom(), 5.3f, 1e-3f);
    // Moves the zoom away from the target to show that the easing is still at work: one frame
    // takes it from 20 to about 19.84.
    zoom->SetZoom(20);
    Step();
    EXPECT_LT(zoom->Zoom(), 20) << "still easing";
    Send(Type::Wheel, {540, 960}, 0, -1);
    Step();
    EXPECT_TRUE(corrector->zoomed);
    float left = zoom->Zoom();
    Step(60);
    EXPECT_EQ(zoom->Zoom(), left);
}

struct TakeOverCase {
    const char* name;
    int frame;         // the frame of the gesture, counted from the start-up frame (1)
    bool wheel;        // else a two-finger pinch
    bool glideGoesOn;  // fingers on the map take the camera once the start-up has run
};

// Tells the two start-up motions apart: any zoom gesture ends the intro zoom, but the glide gives
// way only to fingers on the map. The wheel leaves the glide on its path, and so does a pinch that
// arrives before the glide has set out.
TEST_F(CorrectorFixture, AZoomGestureTakesTheZoomOverAndOnlyFingersOnTheMapStopTheGlide) {
    const TakeOverCase cases[] = {
        {"a pinch in the start-up frame", 1, false, true},
        {"a pinch later on", 20, false, false},
        {"the wheel later on", 20, true, true},
    };
    for (const auto& c : cases) {
        Build(12);
        // For frame 1 this runs no frames, so the gesture is queued before start-up and handled
        // within the start-up frame.
        Step(c.frame - 1);
        float before = zoom->Zoom();
        if (c.wheel)
            Send(Type::Wheel, {200, 300}, 0, 2);
        else
            QueuePinch();
        Step();
        EXPECT_TRUE(corrector->zoomed) << c.name;
        float taken = zoom->Zoom();
        if (c.frame == 1)
            EXPECT_EQ(taken, 40) << c.name << ": the zoom stays fully out";
        else
            EXPECT_LT(taken, before) << c.name << ": the gesture zoomed in";
        Vec2 atGesture = CamXY();
        if (!c.wheel) QueueRelease();
        Step(60);
        EXPECT_EQ(zoom->Zoom(), taken) << c.name << ": the intro zoom has let go";
        if (!c.glideGoesOn) {
            EXPECT_TRUE(pan->enabled()) << c.name;
            EXPECT_FALSE(corrector->IsMoving()) << c.name;
            EXPECT_EQ(CamXY(), atGesture) << c.name << ": the glide ended with the gesture";
            continue;
        }
        // The glide keeps its own path through the gesture. (A gesture in the start-up
        // frame comes before the glide sets out, so there it only has to be running.)
        EXPECT_FALSE(pan->enabled()) << c.name;
        EXPECT_TRUE(corrector->IsMoving()) << c.name;
        // The frames before the gesture, the gesture's own frame and the 60 after it add up to
        // c.frame + 60 glide steps, 80 for the wheel case. A step skipped during the gesture would
        // show here.
        if (c.frame > 1)
            ExpectNear(CamXY(), GlidePoint({0, 0}, kRegion12Lock, c.frame + 60), 1e-3f, c.name);
    }
}

// A press alone must stop both motions at once, before any movement of the finger. The rest checks
// that panning then works as usual, up to the bounds and the zoom limits.
TEST_F(CorrectorFixture, ADragDuringTheGlideTakesTheCameraAndPansWithinTheBoundsAfterIt) {
    Build(0);
    Step(4);
    // Only four steps are expected although a fifth frame runs below, since the frame that handles
    // the press takes no glide step.
    const Vec2 stopped = GlidePoint({0, 0}, kTutorialPose, 4);
    const float zoomAtPress = zoom->Zoom();
    Send(Type::PointerDown, {540, 960});
    Step();
    ExpectNear(CamXY(), stopped, 1e-4f, "the glide ends where the finger found it");
    EXPECT_TRUE(pan->enabled());
    EXPECT_EQ(zoom->Zoom(), zoomAtPress);
    // Read after the glide has stopped; an earlier reading would name a map point that the camera
    // has since moved away from the finger.
    Vec3 grabbed = cam->ScreenToWorld({540, 960});
    Send(Type::PointerMove, {700, 1200});
    Step();
    ExpectNear(cam->WorldToScreen(grabbed), {700, 1200}, 0.05f, "the map follows the finger at once");
    Send(Type::PointerUp, {700, 1200});
    Step(30);
    EXPECT_EQ(zoom->Zoom(), zoomAtPress) << "the intro zoom ended with the press";

    // Nothing else moves the view.
    grabbed = cam->ScreenToWorld({540, 960});
    Send(Type::PointerDown, {540, 960});
    Step();
    Send(Type::PointerMove, {640, 760});
    Step();
    ExpectNear(cam->WorldToScreen(grabbed), {640, 760}, 0.05f, "the map follows the finger");
    // Far beyond the map's bounds.
    Send(Type::PointerMove, {640 + 50000, 760 - 50000});
    Step();
    Send(Type::PointerUp, {640 + 50000, 760 - 50000});
    Step();
    ExpectNear(CamXY(), {-100, -100}, 1e-4f, "stopped at the bounds");

    Send(Type::Wheel, {540, 960}, 0, -40);
    Step();
    EXPECT_EQ(zoom->Zoom(), 40);
    Send(Type::Wheel, {540, 960}, 0, 60);
    Step();
    EXPECT_EQ(zoom->Zoom(), 6);
}

// A station of the map: a collider whose presses a component handles.
class TapHandler : public ComponentT<TapHandler> {
public:
    using ComponentT::ComponentT;
    // Claims presses for the station, so the test can show that a touch handled by a map object
    // still counts as a finger on the map.
    bool HandlesPointer() const override { return true; }
    void OnPointerClick(PointerEventData&) override { ++clicks; }
    int clicks = 0;
};

struct TouchCase {
    const char* name;
    Vec2 at;              // where the finger lands (the station at the centre, the UI at the top)
    bool onStation;
    bool takesTheCamera;  // else the start-up goes on
};

// A touch on the map, whether it hits a station or nothing, ends both start-up motions and still
// delivers the station's click. A touch on the UI leaves both running.
TEST_F(CorrectorFixture, AFingerOnTheMapEndsGlideAndIntroZoomWhereTheyAreButOneOnTheUIDoesNot) {
    const TouchCase cases[] = {
        {"a tap on a station", {540, 960}, true, true},
        {"a tap on the empty map", {300, 1500}, false, true},
        {"a tap on a button", {540, 100}, false, false},
    };
    for (const auto& c : cases) {
        Build(12);
        Step(30);
        // A station under the view's centre, and a bar of buttons along the top.
        auto* station = GameObject::Create("Station");
        // The camera glides on while the station stays, but at this point it moves only about 0.42
        // units per frame. The radius of 5 keeps the station under the centre tap.
        station->transform.localPosition = cam->ScreenToWorld({540, 960});
        station->AddComponent<CircleCollider2D>()->radius = 5;
        auto* handler = station->AddComponent<TapHandler>();
        auto* hud = GameObject::Create("HUD");
        hud->AddComponent<Canvas>();
        auto* bar = GameObject::Create("Bar", hud);
        bar->AddComponent<RectTransform>()->SetFixed({0.5f, 1}, {1080, 200}, {0, -100});
        bar->AddComponent<Image>();
        Step();
        // Both motions must still be running here, or the checks after the tap would prove
        // nothing.
        ASSERT_TRUE(corrector->IsMoving()) << c.name;
        ASSERT_FALSE(corrector->zoomed) << c.name;

        Send(Type::PointerDown, c.at);
        Step();
        // Taken after the frame of the press, so the 20 frames that follow show whether anything
        // still moves.
        const Vec2 camAt = CamXY();
        const float zoomAt = zoom->Zoom();
        Send(Type::PointerUp, c.at);
        Step(20);
        EXPECT_EQ(handler->clicks, c.onStation ? 1 : 0) << c.name;
        EXPECT_EQ(CamXY() == camAt && zoom->Zoom() == zoomAt, c.takesTheCamera) << c.name;
        EXPECT_EQ(corrector->IsMoving(), !c.takesTheCamera) << c.name;
        EXPECT_EQ(corrector->zoomed, c.takesTheCamera) << c.name;
        EXPECT_EQ(pan->enabled(), c.takesTheCamera) << c.name;
        // Build() replaces only the camera rig, so the station and the HUD would otherwise stay in
        // the world for the next case.
        GameObject::Destroy(station);
        GameObject::Destroy(hud);
    }
}

// Guards the case where no glide is running: the press must still end the intro zoom, which after
// 30 frames stands near 32.6 on its way to 14.
TEST_F(CorrectorFixture, AFingerOnTheMapEndsTheIntroZoomWhenThereIsNoGlide) {
    Build(99);  // no glide
    Step(30);
    ASSERT_FALSE(corrector->zoomed);
    Send(Type::PointerDown, {540, 960});
    Step();
    const float left = zoom->Zoom();
    EXPECT_TRUE(corrector->zoomed);
    EXPECT_GT(left, 14.5f) << "left well before the target";
    Send(Type::PointerUp, {540, 960});
    Step(60);
    EXPECT_EQ(zoom->Zoom(), left);
    EXPECT_EQ(CamXY(), (Vec2{0, 0}));
    EXPECT_TRUE(pan->enabled());
}

TEST_F(CorrectorFixture, ANewMoveReplacesTheRunningGlide) {
    Build(12);
    Step(10);
    Vec2 from = CamXY();
    Vec2 to{30, -20};
    // The move starts from wherever the running glide has the camera, and the depth of 7 is
    // ignored: the camera is still at -10 at the end.
    corrector->MoveCameraToPosition({to.x, to.y, 7});
    // Started between frames, the new glide takes its first step at once.
    Step(20);
    ExpectNear(CamXY(), GlidePoint(from, to, 21), 1e-3f, "heading for the new target");
    EXPECT_FALSE(pan->enabled());
    // About 143 steps are needed for the 37 units, so 300 is ample, and the cap keeps a glide that
    // never ends from hanging the test.
    for (int i = 0; i < 300 && corrector->IsMoving(); ++i) Step();
    EXPECT_TRUE(pan->enabled());
    EXPECT_LE((CamXY() - to).SqrLength(), 1.f);
    EXPECT_EQ(camObj->position().z, -10);
}

struct NearCase {
    Vec3 point;
    bool near;
};

// The limit itself counts as near, and only x and y enter. Without a glide, the camera stays where
// SetPosition() puts it.
TEST_F(CorrectorFixture, NearnessIsTheSquaredDistanceInXAndY) {
    Build(99);  // no glide
    Step();
    camObj->SetPosition({2, 3, -10});
    const NearCase cases[] = {
        {{2, 3, -10}, true},
        {{3, 3, 50}, true},         // exactly 1 away; depth does not count
        {{2, 2, -10}, true},
        {{2.7f, 3.72f, -10}, false}, // 0.49 + 0.5184
        {{2, 4.01f, -10}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(corrector->CameraNearToMovePoint(c.point), c.near)
            << c.point.x << ", " << c.point.y << ", " << c.point.z;
    // The field holds a square: 4 means a radius of 2, and 1.99² = 3.9601 is just inside.
    corrector->nearSqrDistance = 4;
    EXPECT_TRUE(corrector->CameraNearToMovePoint({2, 4.99f, 0}));
}

TEST_F(CorrectorFixture, SwitchingTheCorrectorOffMidGlideGivesThePanBack) {
    Build(12);
    Step(5);
    ASSERT_FALSE(pan->enabled());
    // The pan must come back at once, without another frame, since a corrector that is switched
    // off could not do it later. The camera is a separate object and stays active.
    corrector->gameObject()->SetActive(false);
    EXPECT_TRUE(pan->enabled());
    Vec2 stopped = CamXY();
    Step(10);
    EXPECT_EQ(CamXY(), stopped);
}

TEST_F(CorrectorFixture, WithoutAPanComponentTheCameraStaysAndOnlyTheZoomEasesIn) {
    Build(12);
    // Cleared after Build() but before the first frame, so start-up already runs without it. The
    // zoom does not depend on the pan and eases in as usual, while a requested move only logs a
    // warning.
    corrector->cameraMove = nullptr;
    Step();
    EXPECT_EQ(CamXY(), (Vec2{0, 0}));
    EXPECT_NEAR(zoom->Zoom(), 14 + 26 * kZoomKeep, 1e-4);
    corrector->MoveCameraToPosition({5, 5, 0});
    Step(10);
    EXPECT_EQ(CamXY(), (Vec2{0, 0}));
    EXPECT_TRUE(Log::Contains("Camera: no pan component to move", LogLevel::Warning));
}

}  // namespace
