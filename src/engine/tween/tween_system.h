#pragma once
// The running tweens of one engine (see tween.h for the interface the game uses).
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/tween/tween.h"

namespace engine {

class TweenSystem {
public:
    struct State {
        uint64_t id = 0;
        GameObject* target = nullptr;
        float duration = 0, delay = 0, elapsed = 0;
        Ease ease = Ease::Linear;
        int loops = 1, played = 0;
        LoopType loopType = LoopType::Restart;
        bool ignoreTimeScale = false;
        bool started = false;
        bool dead = false;
        // Reads the start value (when the delay ends) and applies a progress in [0, 1].
        std::function<void()> begin;
        std::function<void(float)> apply;
        std::function<void()> onComplete;
    };

    explicit TweenSystem(Engine& e);
    static TweenSystem& Get();
    static TweenSystem* GetIfExists();

    TweenHandle Add(std::unique_ptr<State> s);
    State* Find(uint64_t id);
    void Step();
    int KillTarget(const GameObject* target, bool complete);
    void Kill(State& s, bool complete);
    int Count() const;
    int CountOf(const GameObject* target) const;

private:
    void Finish(State& s);
    std::vector<std::unique_ptr<State>> _tweens;
    uint64_t _nextId = 1;
};

}  // namespace engine
