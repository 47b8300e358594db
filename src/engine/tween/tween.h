#pragma once
// Tweens: values moved from where they are to a target over time, with a delay, an easing
// curve, loops and a completion callback. They run in the frame's update phase on game
// time (or real time when asked), and die with the object they move.
//
//   Tween::MoveTo(key, {3, 4, 0}, 0.5f).SetEase(Ease::OutQuart).SetDelay(0.2f)
//        .OnComplete([] { ... });
//
// A tween reads its start value when its delay is over. Loops count plays: 1 plays once,
// 2 with PingPong goes out and back, -1 never ends. OnComplete runs after the last play,
// not when a tween is killed.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/math.h"

namespace engine {

class GameObject;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutQuart, InOutQuart, InOutSine, OutBack };
enum class LoopType { Restart, PingPong };

// The eased progress for t in [0, 1].
float Evaluate(Ease ease, float t);

class TweenSystem;

// A handle to a running tween. Setters on a tween that has ended do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetIgnoreTimeScale(bool ignore = true);
    TweenHandle& OnComplete(std::function<void()> fn);
    bool IsActive() const;
    // Ends the tween where it is; with complete, it jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    uint64_t id() const { return _id; }

private:
    friend class TweenSystem;
    explicit TweenHandle(uint64_t id) : _id(id) {}
    uint64_t _id = 0;
};

class Tween {
public:
    // Moves the object's world position (or its local position with local = true).
    static TweenHandle MoveTo(GameObject* target, Vec3 to, float duration, bool local = false);
    static TweenHandle ScaleTo(GameObject* target, Vec3 to, float duration);
    static TweenHandle RotateTo(GameObject* target, float degrees, float duration);
    // A float from `from` to `to`, handed to `setter` every frame. With a target, the tween
    // dies with that object; without one it lives until it ends or is killed.
    static TweenHandle To(float from, float to, float duration, std::function<void(float)> setter,
                          GameObject* target = nullptr);
    // Calls `fn` after `seconds` (a tween with nothing to move).
    static TweenHandle DelayedCall(float seconds, std::function<void()> fn,
                                   GameObject* target = nullptr);
    // Kills every tween of the object; returns how many.
    static int Kill(GameObject* target, bool complete = false);
    static int Count();
    static int CountOf(const GameObject* target);
};

}  // namespace engine
