/*
 * Animates values over time. The factories fill a State with closures and hand it to TweenSystem,
 * which advances it once per Update phase and feeds the eased progress to the State's apply
 * closure. Handles carry only an id that is looked up on each use, so calls on a finished tween do
 * nothing. Killing or finishing just marks a State dead; Step alone takes it off the list, which
 * lets callbacks add or kill tweens while the list is being walked.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/per_engine.h"
#include "engine/tween/tween_system.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        // Both halves give 0.5 at t = 0.5, so the curve has no jump where they meet.
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic: { float u = 1 - t; return 1 - u * u * u; }
        case Ease::OutQuart: { float u = 1 - t; return 1 - u * u * u * u; }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            float u = 1 - t;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1) / 2;
        // Runs past the target before settling: t = 0.5 gives about 1.09, while t = 0 and t = 1
        // still give exactly the ends up to rounding. Setters must therefore cope with values
        // beyond the end.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            float u = t - 1;
            return 1 + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}

namespace {
// Rides on a tweened object so its tweens end when it is destroyed (whatever the reason:
// Destroy, a scene load, the engine shutting down).
class TweenLink : public ComponentT<TweenLink> {
public:
    void OnDestroy() override {
        // GetIfExists keeps teardown from creating a tween system just to find it empty. Passing
        // false drops the tweens without running their completion callbacks.
        if (auto* s = TweenSystem::GetIfExists()) s->KillTarget(gameObject(), false);
    }
};

// One link per object is enough, since KillTarget ends all tweens of that object. A null target is
// allowed and simply gets no link.
void Link(GameObject* target) {
    if (target && target->inScene() && !target->GetComponent<TweenLink>())
        target->AddComponent<TweenLink>();
}

std::unique_ptr<TweenSystem::State> NewState(GameObject* target, float duration) {
    auto s = std::make_unique<TweenSystem::State>();
    s->target = target;
    s->duration = std::max(0.f, duration);
    Link(target);
    return s;
}
}  // namespace

// ---- system ----------------------------------------------------------------------------------

TweenSystem::TweenSystem(Engine& e) {
    e.AddSystem(Phase::Update, this, [this] { Step(); });
}

TweenSystem& TweenSystem::Get() { return PerEngine<TweenSystem>::Get(); }
TweenSystem* TweenSystem::GetIfExists() { return PerEngine<TweenSystem>::GetIfExists(); }

TweenHandle TweenSystem::Add(std::unique_ptr<State> s) {
    s->id = _nextId++;
    uint64_t id = s->id;
    // A tween on a destroyed or out-of-scene target is dropped here. The caller still gets a fresh
    // id, but lookups find nothing, so chained setters are ignored and onComplete never runs.
    if (s->target && (s->target->destroyed() || !s->target->inScene())) return TweenHandle(id);
    _tweens.push_back(std::move(s));
    return TweenHandle(id);
}

TweenSystem::State* TweenSystem::Find(uint64_t id) {
    if (id == 0) return nullptr;
    for (auto& t : _tweens)
        if (t->id == id && !t->dead) return t.get();
    return nullptr;
}

void TweenSystem::Finish(State& s) {
    // Marked dead before the callback runs, so a callback that kills the same target's tweens
    // skips this one and cannot complete it twice.
    s.dead = true;
    if (s.onComplete) {
        auto fn = std::move(s.onComplete);
        fn();
    }
}

void TweenSystem::Kill(State& s, bool complete) {
    if (s.dead) return;
    if (complete) {
        // Completing a tween that is still waiting out its delay must read the start value first,
        // because apply blends from it.
        if (!s.started && s.begin) s.begin();
        s.started = true;
        // The end of the last play: back at the start for an even ping-pong.
        bool back = s.loopType == LoopType::PingPong && s.loops > 0 && s.loops % 2 == 0;
        // With ping-pong, 2 loops end back at the start (0) and 3 loops end at the target (1). An
        // infinite ping-pong completes at the target.
        if (s.apply) s.apply(Evaluate(s.ease, back ? 0.f : 1.f));
        Finish(s);
    } else {
        s.dead = true;
    }
}

int TweenSystem::KillTarget(const GameObject* target, bool complete) {
    int n = 0;
    // Indexed rather than iterated, because a completion callback may add tweens and make the
    // vector reallocate. The State reference stays good, as each State has its own heap
    // allocation.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        State& s = *_tweens[i];
        if (s.target == target && !s.dead) {
            Kill(s, complete);
            ++n;
        }
    }
    return n;
}

void TweenSystem::Step() {
    Engine& e = Engine::Current();
    const float scaled = e.time().deltaTime, real = e.time().unscaledDeltaTime;
    // Tweens added by a callback in this pass wait for the next frame.
    const size_t count = _tweens.size();
    for (size_t i = 0; i < count; ++i) {
        State& s = *_tweens[i];
        if (s.dead) continue;
        if (s.target && s.target->destroyed()) {
            s.dead = true;
            continue;
        }
        float dt = s.ignoreTimeScale ? real : scaled;
        if (s.delay > 0) {
            // Example: with 0.01 s of delay left and a 0.016 s frame, delay becomes -0.006 and the
            // tween gets the remaining 0.006 s, so no time is lost.
            s.delay -= dt;
            if (s.delay > 0) continue;
            dt = -s.delay;  // the rest of this frame goes to the tween
            s.delay = 0;
        }
        if (!s.started) {
            s.started = true;
            // The start value is captured here, after the delay, so the tween departs from
            // wherever the target is by then.
            if (s.begin) s.begin();
        }
        s.elapsed += dt;
        // Whole plays finished within this step.
        while (true) {
            bool backwards = s.loopType == LoopType::PingPong && s.played % 2 == 1;
            // Example: an endless tween of 0.2 s with 0.5 s elapsed finishes two plays here,
            // carrying over 0.3 and then 0.1, and shows the third at t = 0.5. Setters see only
            // that final value, not the skipped ends.
            if (s.duration <= 0 || s.elapsed >= s.duration) {
                float over = s.duration <= 0 ? 0 : s.elapsed - s.duration;
                ++s.played;
                // A negative loop count never satisfies this, which is what makes a tween endless.
                bool last = s.loops >= 0 && s.played >= std::max(1, s.loops);
                // A zero-length tween makes at most one play per frame, so one with 3 loops
                // completes on its third step.
                if (last || s.duration <= 0) {
                    if (s.apply) s.apply(Evaluate(s.ease, backwards ? 0.f : 1.f));
                    if (last) {
                        Finish(s);
                        break;
                    }
                    // Infinite loops of zero length would spin: stay at the end.
                    s.elapsed = 0;
                    break;
                }
                s.elapsed = over;
                continue;
            }
            float t = s.elapsed / s.duration;
            if (backwards) t = 1 - t;
            if (s.apply) s.apply(Evaluate(s.ease, t));
            break;
        }
    }
    _tweens.erase(std::remove_if(_tweens.begin(), _tweens.end(),
                                 [](const std::unique_ptr<State>& s) { return s->dead; }),
                  _tweens.end());
}

int TweenSystem::Count() const {
    // Dead entries stay in the list until the end of Step, so the vector's size alone would count
    // too many.
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(),
                                          [](const auto& s) { return !s->dead; }));
}

int TweenSystem::CountOf(const GameObject* target) const {
    return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [target](const auto& s) {
        return !s->dead && s->target == target;
    }));
}

// ---- handle ----------------------------------------------------------------------------------

namespace {
TweenSystem::State* Lookup(uint64_t id) {
    auto* sys = TweenSystem::GetIfExists();
    return sys ? sys->Find(id) : nullptr;
}
}  // namespace

TweenHandle& TweenHandle::SetDelay(float seconds) {
    // Ignored once the tween has begun, since its start value is already captured.
    if (auto* s = Lookup(_id); s && !s->started) s->delay = std::max(0.f, seconds);
    return *this;
}
TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto* s = Lookup(_id)) s->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto* s = Lookup(_id)) {
        // 0 is treated as a single play; negative counts stay as they are and repeat without end.
        s->loops = loops == 0 ? 1 : loops;
        s->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetIgnoreTimeScale(bool ignore) {
    if (auto* s = Lookup(_id)) s->ignoreTimeScale = ignore;
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> fn) {
    if (auto* s = Lookup(_id)) s->onComplete = std::move(fn);
    return *this;
}
bool TweenHandle::IsActive() const { return Lookup(_id) != nullptr; }
void TweenHandle::Kill(bool complete) {
    if (auto* s = Lookup(_id)) TweenSystem::Get().Kill(*s, complete);
}

// ---- factories -------------------------------------------------------------------------------

TweenHandle Tween::MoveTo(GameObject* target, Vec3 to, float duration, bool local) {
    auto s = NewState(target, duration);
    // begin and apply are separate closures, so the start value lives in shared storage that one
    // writes and the other reads. The target must not be null, because both dereference it.
    auto from = std::make_shared<Vec3>();
    s->begin = [target, from, local] { *from = local ? target->transform.localPosition : target->position(); };
    s->apply = [target, from, to, local](float k) {
        Vec3 p = Vec3::Lerp(*from, to, k);
        if (local)
            target->transform.localPosition = p;
        else
            target->SetPosition(p);
    };
    return TweenSystem::Get().Add(std::move(s));
}

TweenHandle Tween::ScaleTo(GameObject* target, Vec3 to, float duration) {
    auto s = NewState(target, duration);
    auto from = std::make_shared<Vec3>();
    s->begin = [target, from] { *from = target->transform.localScale; };
    s->apply = [target, from, to](float k) { target->transform.localScale = Vec3::Lerp(*from, to, k); };
    return TweenSystem::Get().Add(std::move(s));
}

TweenHandle Tween::RotateTo(GameObject* target, float degrees, float duration) {
    auto s = NewState(target, duration);
    auto from = std::make_shared<float>();
    s->begin = [target, from] { *from = target->transform.localRotation; };
    s->apply = [target, from, degrees](float k) {
        // Plain interpolation with no wrap-around: going from 350 to 10 turns back through 340
        // degrees, not forward through 20.
        target->transform.localRotation = *from + (degrees - *from) * k;
    };
    return TweenSystem::Get().Add(std::move(s));
}

TweenHandle Tween::To(float from, float to, float duration, std::function<void(float)> setter,
                      GameObject* target) {
    auto s = NewState(target, duration);
    s->apply = [from, to, setter = std::move(setter)](float k) { setter(from + (to - from) * k); };
    return TweenSystem::Get().Add(std::move(s));
}

TweenHandle Tween::DelayedCall(float seconds, std::function<void()> fn, GameObject* target) {
    // A zero-length tween without apply: the delay is the whole wait and onComplete makes the
    // call. Even with 0 seconds, fn waits for a Step and never runs inside this function. Calling
    // OnComplete on the returned handle replaces fn.
    auto s = NewState(target, 0);
    s->delay = std::max(0.f, seconds);
    s->onComplete = std::move(fn);
    return TweenSystem::Get().Add(std::move(s));
}

int Tween::Kill(GameObject* target, bool complete) {
    // With no tween system there is nothing to kill, so the answer is 0 and none is created.
    auto* sys = TweenSystem::GetIfExists();
    return sys ? sys->KillTarget(target, complete) : 0;
}

int Tween::Count() {
    auto* sys = TweenSystem::GetIfExists();
    return sys ? sys->Count() : 0;
}

int Tween::CountOf(const GameObject* target) {
    auto* sys = TweenSystem::GetIfExists();
    return sys ? sys->CountOf(target) : 0;
}

}  // namespace engine
