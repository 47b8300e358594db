// Panning and zooming the map camera with injected pointer and wheel events.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/world/camera.h"
#include "engine/world/screen.h"
#include "game/map/camera_pan.h"
#include "game/map/camera_zoom.h"

using namespace engine;
using game::CameraPan;
using game::CameraZoom;
using Type = InputEvent::Type;

namespace {

// A portrait 1080×1920 screen and a camera at the origin showing 10 map units of height
// (192 px per unit), free to zoom between 2 and 20 inside the square ±50.
class GestureFixture : public ::testing::Test {
protected:
    // A member, so each test starts with a new engine and no fingers left down from the test
    // before.
    Engine engine;
    GameObject* camObj = nullptr;
    Camera* cam = nullptr;
    CameraPan* pan = nullptr;
    CameraZoom* zoom = nullptr;

    void SetUp() override {
        Screen::SetSize(Vec2{1080, 1920});
        camObj = GameObject::Create("Main Camera");
        camObj->transform.localPosition = {0, 0, -10};
        cam = camObj->AddComponent<Camera>();
        cam->orthographicSize = 5;
        pan = camObj->AddComponent<CameraPan>();
        zoom = camObj->AddComponent<CameraZoom>();
        zoom->ZoomMin = 2;
        zoom->ZoomMax = 20;
        // The zoom needs the bounds as well as the pan, because zooming about a point off the
        // centre also moves the camera.
        pan->bounds = zoom->bounds = {{-50, -50}, {50, 50}};
        engine.Step(1.0 / 60);
    }
    void TearDown() override { Screen::SetSize(std::nullopt); }

    // Runs one frame per event, so each check after it sees that event fully handled. Tests that
    // need two events in the same frame have to call InjectEvent() themselves.
    void Send(Type t, Vec2 at, int id = 0, float wheel = 0) {
        InputEvent e;
        e.type = t;
        e.position = at;
        e.pointerId = id;
        e.wheel = wheel;
        engine.InjectEvent(e);
        engine.Step(1.0 / 60);
    }
    // A one-finger drag on the empty map in `steps` moves.
    void Drag(Vec2 from, Vec2 to, int steps = 4) {
        Send(Type::PointerDown, from);
        // The last move lands exactly on `to`. Going from x 200 to 392 in four steps passes 248,
        // 296, 344 and 392; the cast avoids an integer division that would give 0 until the last
        // step.
        for (int i = 1; i <= steps; ++i) Send(Type::PointerMove, Vec2::Lerp(from, to, float(i) / steps));
        Send(Type::PointerUp, to);
    }
    Vec2 CamXY() const { return camObj->position().xy(); }
};

void ExpectNear(Vec2 actual, Vec2 expected, float tol, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
}

struct DragCase {
    const char* name;
    float zoom;
    Vec2 from, to;
};

TEST_F(GestureFixture, ADragKeepsTheGrabbedMapPointUnderTheFinger) {
    const DragCase cases[] = {
        {"right and up at the start zoom", 5, {300, 1200}, {700, 800}},
        {"left and down zoomed out", 16, {900, 400}, {100, 1500}},
        {"a short vertical drag zoomed in", 2.5f, {540, 960}, {540, 1000}},
    };
    for (const auto& c : cases) {
        camObj->SetPosition({1, 2, -10});
        cam->orthographicSize = c.zoom;
        // The map point has to be read before the drag, as the same pixel shows another point once
        // the camera has moved.
        Vec3 grabbed = cam->ScreenToWorld(c.from);
        Vec2 before = CamXY();
        Drag(c.from, c.to);
        ExpectNear(cam->WorldToScreen(grabbed), c.to, 0.05f, c.name);
        // The camera moved by the dragged map distance, against the finger.
        Vec2 dragged = (c.to - c.from) / cam->PixelsPerUnit();
        ExpectNear(CamXY() - before, {-dragged.x, dragged.y}, 1e-3f, c.name);
        EXPECT_EQ(camObj->position().z, -10) << c.name;
        EXPECT_EQ(cam->orthographicSize, c.zoom) << c.name << ": a drag does not zoom";
    }
}

// The drag made while the pan is off must not be saved up: after switching on, only the new drag
// of 192 pixels counts.
TEST_F(GestureFixture, ASwitchedOffPanIgnoresDragsUntilSwitchedOnAgain) {
    pan->SetEnabled(false);
    Drag({200, 200}, {800, 900});
    EXPECT_EQ(CamXY(), (Vec2{0, 0}));
    pan->SetEnabled(true);
    Drag({200, 200}, {392, 200});
    ExpectNear(CamXY(), {-1, 0}, 1e-4f, "192 px to the right is one unit");
}

struct ZoomCase {
    const char* name;
    Vec2 camera;
    float zoom;
    Vec2 focus;
    float wheel;  // wheel steps; 0: a pinch instead
};

// The map point under the focus must stay on its pixel while the zoom changes, so for a focus off
// the centre the camera has to shift too. For the wheel the focus is the pointer, for a pinch the
// midpoint of the fingers.
TEST_F(GestureFixture, WheelAndPinchZoomAboutTheFocusWhichStaysPut) {
    const ZoomCase cases[] = {
        {"wheel in at a corner", {0, 0}, 5, {100, 200}, 2},
        {"wheel out below the centre", {3, -4}, 5, {540, 1700}, -3},
        {"wheel in at the centre", {-7, 7}, 10, {540, 960}, 1},
        {"pinch apart", {0, 0}, 10, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        camObj->SetPosition(Vec3(c.camera, -10));
        cam->orthographicSize = c.zoom;
        float expectedZoom = 0;
        Vec2 focus = c.focus;
        Vec3 under;
        if (c.wheel != 0) {
            under = cam->ScreenToWorld(focus);
            Send(Type::Wheel, focus, 0, c.wheel);
            // Each wheel step divides the zoom by the step factor, and negative steps multiply it.
            // With a factor of 1.1, two steps take 5 to about 4.13 and minus three take it to
            // about 6.66.
            expectedZoom = c.zoom / std::pow(InputSystem::Get().wheelZoomStep, c.wheel);
        } else {
            // One finger held at (300, 900), the other moved from (500, 900) to (600, 1300):
            // 200 px apart, then 500.
            Vec2 held{300, 900}, moved{600, 1300};
            Send(Type::PointerDown, held, 1);
            Send(Type::PointerDown, {500, 900}, 2);
            // The focus is the midpoint after the move, (450, 1100), not the one before it, (400,
            // 900). The map point under it is read while the old zoom still applies.
            focus = (held + moved) * 0.5f;
            under = cam->ScreenToWorld(focus);
            Send(Type::PointerMove, moved, 2);
            // Must be read before the release events, as the ratio belongs to a single frame and
            // falls back to 1 in the next. The zoom becomes 10 / 2.5 = 4.
            EXPECT_NEAR(zoom->PinchRatio(), 2.5f, 1e-4f) << c.name;
            Send(Type::PointerUp, held, 1);
            Send(Type::PointerUp, moved, 2);
            expectedZoom = c.zoom / 2.5f;
        }
        EXPECT_NEAR(zoom->Zoom(), expectedZoom, 1e-4f) << c.name;
        EXPECT_EQ(cam->orthographicSize, zoom->Zoom()) << c.name;
        ExpectNear(cam->WorldToScreen(under), focus, 0.05f, c.name);
    }
}

TEST_F(GestureFixture, ThePinchRatioIsOneInFramesWithoutAZoomGesture) {
    EXPECT_EQ(zoom->PinchRatio(), 1);
    Send(Type::Wheel, {540, 960}, 0, 1);
    EXPECT_NEAR(zoom->PinchRatio(), 1.1f, 1e-5f);
    engine.Step(1.0 / 60);
    EXPECT_EQ(zoom->PinchRatio(), 1);
    // Two wheel steps in one frame multiply.
    InputEvent e;
    e.type = Type::Wheel;
    e.position = {540, 960};
    e.wheel = 1;
    engine.InjectEvent(e);
    e.wheel = -2;
    engine.InjectEvent(e);
    engine.Step(1.0 / 60);
    EXPECT_NEAR(zoom->PinchRatio(), 1 / 1.1f, 1e-5f);
    // A drag is no pinch.
    Drag({100, 100}, {400, 400}, 1);
    EXPECT_EQ(zoom->PinchRatio(), 1);
}

// A zero dragBy or wheel leaves that gesture out, so each case tests one of them. The pixel fields
// are in screen space, the expected camera in map units.
struct ClampCase {
    const char* name;
    Vec2 camera;
    float zoom;
    Vec2 dragBy;   // screen pixels from the centre; zero: no drag
    float wheel;   // wheel steps at `at`
    Vec2 at;
    Vec2 expectedCamera;
    float expectedZoom;
};

// Each axis is held on its own: in the corner case the drag asks for (-54, 54) and gets (-50, 50).
// In the last case the focus lies 2.8125 units left of the centre at zoom 5 and 3.09 at 5.5, so
// the centre would move right by 0.28 to 50.18 and is held at 50.
TEST_F(GestureFixture, GesturesStopAtTheBoundsAndTheZoomLimits) {
    // 192 px per unit at zoom 5.
    const ClampCase cases[] = {
        {"pan past the right edge", {45, 0}, 5, {-1920, 0}, 0, {}, {50, 0}, 5},
        {"pan past the bottom edge", {0, -48}, 5, {0, -960}, 0, {}, {0, -50}, 5},
        {"pan past a corner", {-49, 49}, 5, {960, 960}, 0, {}, {-50, 50}, 5},
        {"pan inside the bounds", {10, 10}, 5, {-960, 960}, 0, {}, {15, 15}, 5},
        {"wheel in past the closest zoom", {0, 0}, 2.1f, {}, 3, {540, 960}, {0, 0}, 2},
        {"wheel out past the farthest zoom", {0, 0}, 19, {}, -2, {540, 960}, {0, 0}, 20},
        // Zooming out at the left edge of the screen pushes the centre right, past 50.
        {"wheel out near the right edge", {49.9f, 0}, 5, {}, -1, {0, 960}, {50, 0}, 5.5f},
    };
    for (const auto& c : cases) {
        // Camera and zoom are set afresh, so no case builds on the result of the one before.
        camObj->SetPosition(Vec3(c.camera, -10));
        cam->orthographicSize = c.zoom;
        if (c.dragBy != Vec2{}) Drag({540, 960}, Vec2{540, 960} + c.dragBy, 2);
        if (c.wheel != 0) Send(Type::Wheel, c.at, 0, c.wheel);
        ExpectNear(CamXY(), c.expectedCamera, 1e-3f, c.name);
        EXPECT_NEAR(zoom->Zoom(), c.expectedZoom, 1e-4f) << c.name;
    }
    // A zoom set by the game is held within the limits too.
    zoom->SetZoom(0.5f);
    EXPECT_EQ(zoom->Zoom(), 2);
    zoom->SetZoom(100);
    EXPECT_EQ(zoom->Zoom(), 20);
}

}  // namespace
