#pragma once
// Routines: C++20 coroutines that the engine resumes once per frame.
//
//   engine::Routine Blink(Lamp* l) {
//       while (true) {
//           l->Toggle();
//           co_await engine::Seconds{0.5f};   // scaled game time
//       }
//   }
//   component->StartRoutine(Blink(this));
//
// Waits: NextFrame{} (the routine phase of the next frame), Seconds{t} (until t seconds
// of scaled game time have passed), Until{predicate} (checked once a frame, from the next
// frame on), or another Routine (runs it on the same host and waits for its end).
// A routine runs synchronously up to its first wait when started. It stops when its
// handle is stopped, when its host component's object is destroyed or deactivated, or
// when the engine shuts down.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;

struct NextFrame {};
struct Seconds {
    float seconds;
};
struct Until {
    std::function<bool()> predicate;
};

struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Until, Child } kind = Kind::None;
    double untilTime = 0;
    uint64_t afterFrame = 0;
    std::function<bool()> predicate;
    uint64_t child = 0;  // routine id
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(Seconds s);
        std::suspend_always await_transform(Until u);
        std::suspend_always await_transform(Routine child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : _h(h) {}
    Routine(Routine&& o) noexcept : _h(o._h) { o._h = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { Reset(); _h = o._h; o._h = nullptr; }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    Handle Release() { Handle h = _h; _h = nullptr; return h; }
    bool Valid() const { return static_cast<bool>(_h); }

private:
    void Reset() { if (_h) { _h.destroy(); _h = nullptr; } }
    Handle _h;
};

// Identifies a started routine; 0 is "none".
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
