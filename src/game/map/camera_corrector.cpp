/*
 * Runs the opening camera move and hands the camera to the player. Start chooses the target and
 * begins two independent motions: the Glide routine moves the camera's object, and LateUpdate
 * eases the zoom until zoomed is set. A pinch ends only the zoom, while a finger on the map ends
 * both through GiveCameraToPlayer. Glide switches the pan off, and _holdsPan remembers that, so
 * whoever stops a glide for good must call ReleasePan.
 */
#include "game/map/camera_corrector.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input/input_system.h"
#include "engine/log.h"
#include "engine/time.h"
#include "engine/world/camera.h"
#include "game/map/camera_pan.h"
#include "game/map/camera_zoom.h"
#include "game/map/map_content.h"
#include "game/persistence/user_db_manager.h"

namespace game {
namespace {

bool NearlyEqual(float a, float b) {
    // The tolerance grows with the larger value, about 0.00001 at 10; two zeros compare equal.
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

int LastSavedRegion() {
    if (!UserDBManager::user) {
        engine::Log::Warning("Camera: no user record, starting at the tutorial pose");
        return 0;
    }
    return UserDBManager::user->Current()->lastRegionSaveIndex;
}

}  // namespace

void CameraCorrector::Start() {
    _started = true;
    if (cameraZoomSmooth) {
        // The zoom is set up before the pan is looked at, so the intro zoom also runs without a
        // pan component.
        cameraZoomSmooth->SetZoom(cameraZoomSmooth->ZoomMax);
        targetZoom = cameraZoomSmooth->ZoomMin + addZoom;
    } else {
        engine::Log::Warning("Camera: no zoom component");
    }
    int id = LastSavedRegion();
    if (!cameraMove) return;
    if (id <= 0) {
        MoveCameraToPosition(cameraTutorialPose);
        return;
    }
    std::optional<engine::Vec3> lock = regionLockPosition ? regionLockPosition(id) : std::nullopt;
    if (lock)
        MoveCameraToPosition(*lock);
    else
        engine::Log::Warning("Camera: no region " + std::to_string(id) + " to move to");
}

void CameraCorrector::MoveCameraToPosition(engine::Vec3 position) {
    // A glide stopped here leaves the pan off and _holdsPan set; the new glide takes both over and
    // releases the pan when it arrives.
    StopRoutine(_moveCameraToPosition);
    if (!cameraMove) {
        engine::Log::Warning("Camera: no pan component to move");
        return;
    }
    _moveCameraToPosition = StartRoutine(Glide(position));
}

bool CameraCorrector::CameraNearToMovePoint(engine::Vec3 movePoint) const {
    if (!cameraMove) return true;
    engine::Vec2 d = movePoint.xy() - cameraMove->gameObject()->position().xy();
    // With nearSqrDistance at 1, an offset of (0.6, 0.6) gives 0.72 and is near, while (1, 1)
    // gives 2 and is not.
    return d.SqrLength() <= nearSqrDistance;
}

bool CameraCorrector::IsMoving() const {
    auto* e = engine::Engine::CurrentOrNull();
    return _moveCameraToPosition && e && e->IsRunning(_moveCameraToPosition);
}

engine::Routine CameraCorrector::Glide(engine::Vec3 position) {
    cameraMove->SetEnabled(false);
    _holdsPan = true;
    engine::GameObject* cam = cameraMove->gameObject();
    engine::Vec3 target{position.x, position.y, cam->position().z};
    engine::Vec3 p = cam->position();
    while (!CameraNearToMovePoint(target)) {
        // At moveSpeed 1.5 a frame of 0.02 s covers 0.03 of the way left, so 0.3 of 10 units. The
        // clamp keeps a very long frame from overshooting the target.
        float t = std::clamp(moveSpeed * engine::Time::deltaTime(), 0.f, 1.f);
        p = p + (target - p) * t;
        cam->SetPosition(p);
        co_await engine::NextFrame{};
    }
    // Reached only when the glide arrives; a stopped routine does not get here. The camera rests
    // where it came near enough and is not snapped to the target.
    ReleasePan();
}

void CameraCorrector::GiveCameraToPlayer() {
    // Setting zoomed before Start would make LateUpdate skip the intro, and the view would stay at
    // ZoomMax.
    if (!_started) return;
    StopRoutine(_moveCameraToPosition);
    ReleasePan();
    zoomed = true;
}

void CameraCorrector::OnFingerDown(const engine::PointerEventData& finger) {
    // A press on the UI leaves the camera to the start-up: only the map is the player's.
    engine::InputSystem* input = engine::InputSystem::GetIfExists();
    if (input && input->IsPointerOverUI(finger.pointerId)) return;
    GiveCameraToPlayer();
}

void CameraCorrector::OnEnable() {
    engine::InputSystem& input = engine::InputSystem::Get();
    input.onFingerDown.Remove(this);
    input.onFingerDown.Add(this, [this](const engine::PointerEventData& f) { OnFingerDown(f); });
}

void CameraCorrector::ReleasePan() {
    // Switches the pan on only if a glide switched it off, so a pan disabled elsewhere is left
    // alone.
    if (!_holdsPan) return;
    _holdsPan = false;
    if (cameraMove) cameraMove->SetEnabled(true);
}

void CameraCorrector::LateUpdate() {
    if (zoomed || !cameraZoomSmooth) return;
    if (cameraZoomSmooth->PinchRatio() != 1.f) {
        zoomed = true;  // the player has the zoom now
        return;
    }
    float zoom = cameraZoomSmooth->Zoom();
    // From zoom 10 toward 6 with zoomSpeed 1.5, a frame of 0.15 s gives t = 0.1 and a new zoom of
    // 9.6.
    float t = std::clamp(engine::Time::deltaTime() / zoomSpeed, 0.f, 1.f);
    zoom += (targetZoom - zoom) * t;
    cameraZoomSmooth->SetZoom(zoom);
    // The steps shrink as the zoom gets closer, so rounding ends the easing: for a target of 6 it
    // stops at about 6.5. The comparison needs a targetZoom that is a whole number.
    if (NearlyEqual(std::nearbyint(cameraZoomSmooth->Zoom()), targetZoom)) zoomed = true;
}

void CameraCorrector::OnDisable() {
    if (engine::InputSystem* input = engine::InputSystem::GetIfExists()) input->onFingerDown.Remove(this);
    // A glide cut short (the corrector switched off mid-way) must not leave the player
    // unable to pan. When the scene itself is going, the pan goes with it.
    if (gameObject()->destroyed()) return;
    StopRoutine(_moveCameraToPosition);
    ReleasePan();
}

void CameraCorrector::RemapReferences(const engine::CloneMap& m) {
    cameraMove = m.Map(cameraMove);
    cameraZoomSmooth = m.Map(cameraZoomSmooth);
}

// Components already present are reused, so a second call updates them instead of adding more.
// Start reads the zoom limits, addZoom, the tutorial pose and regionLockPosition, so the caller
// must fill the last before Start runs.
CameraCorrector* SetUpMapCamera(engine::GameObject* cameraObject, engine::GameObject* correctorObject,
                                const CameraContent& content) {
    CameraBounds bounds{content.boundsMin, content.boundsMax};
    auto* pan = cameraObject->GetComponent<CameraPan>();
    if (!pan) pan = cameraObject->AddComponent<CameraPan>();
    pan->bounds = bounds;
    auto* zoom = cameraObject->GetComponent<CameraZoom>();
    if (!zoom) zoom = cameraObject->AddComponent<CameraZoom>();
    zoom->ZoomMin = content.zoomMin;
    zoom->ZoomMax = content.zoomMax;
    zoom->bounds = bounds;

    auto* corrector = correctorObject->GetComponent<CameraCorrector>();
    if (!corrector) corrector = correctorObject->AddComponent<CameraCorrector>();
    corrector->cameraMove = pan;
    corrector->cameraZoomSmooth = zoom;
    corrector->addZoom = content.addZoom;
    corrector->cameraTutorialPose = engine::Vec3(content.tutorialPose, 0);
    return corrector;
}

}  // namespace game
