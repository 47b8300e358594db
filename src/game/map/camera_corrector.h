#pragma once
// The start-up camera of the game scene. At start the view is fully zoomed out; the
// camera then glides to the lock of the region the player opened last (or, for a new
// player, to the tutorial pose) while the zoom eases in to `targetZoom`. The player
// cannot pan during the glide; the first pinch or wheel step takes the zoom over. A
// finger put on the map (a press on the empty map or on a station, the start of a tap
// or of a rail drag; not a press on the UI) takes the whole camera: glide and intro
// zoom end at once where they are, so what the finger opens is not moved away under it.
//
// Glide: each frame the camera covers min(1, moveSpeed × frame time) of the remaining
// way, until it is within nearSqrDistance (squared, in x and y) of the target; the pan
// is off meanwhile. Intro zoom (after all movement of each frame): Zoom moves
// min(1, frame time / zoomSpeed) of the way to targetZoom, and is finished once Zoom
// rounded to a whole number (halves to even) is targetZoom.
#include <functional>
#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {
class GameObject;
struct PointerEventData;
}

namespace game {

class CameraPan;
class CameraZoom;
struct CameraContent;

class CameraCorrector : public engine::ComponentT<CameraCorrector> {
public:
    CameraPan* cameraMove = nullptr;         // on the camera's object; moves that object
    CameraZoom* cameraZoomSmooth = nullptr;
    float moveSpeed = 1.5f;
    float nearSqrDistance = 1;
    float targetZoom = 0;
    float addZoom = 0;
    float zoomSpeed = 1.5f;
    bool zoomed = false;
    engine::Vec3 cameraTutorialPose;
    // The lock position of a region by its id, or nothing when there is no such region;
    // filled by the map scene.
    std::function<std::optional<engine::Vec3>(int regionId)> regionLockPosition;

    // Stops a running glide and glides toward `position` (x and y; the camera keeps its depth).
    void MoveCameraToPosition(engine::Vec3 position);
    bool CameraNearToMovePoint(engine::Vec3 movePoint) const;
    bool IsMoving() const;
    // The player takes the camera: a running glide stops where it is (the pan is on
    // again) and the intro zoom is finished. Nothing happens before the start-up.
    void GiveCameraToPlayer();

    void Start() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const engine::CloneMap& m) override;

private:
    engine::Routine Glide(engine::Vec3 position);
    void ReleasePan();
    void OnFingerDown(const engine::PointerEventData& finger);

    engine::RoutineHandle _moveCameraToPosition;
    bool _holdsPan = false;  // a glide has switched the pan off
    bool _started = false;   // the start-up has run
};

// Puts the game scene's camera together from the map content: CameraPan and CameraZoom
// on the camera's object (with the map's bounds and zoom limits) and a CameraCorrector on
// `correctorObject` wired to them, with the tutorial pose and addZoom. The caller fills
// regionLockPosition.
CameraCorrector* SetUpMapCamera(engine::GameObject* cameraObject, engine::GameObject* correctorObject,
                                const CameraContent& content);

}  // namespace game
