#pragma once
// Frame time as the game sees it.
#include <cstdint>

namespace engine {

struct TimeState {
    double time = 0;            // scaled game time since start, seconds
    double unscaledTime = 0;
    float deltaTime = 0;        // scaled, capped frame time
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 0.3333333f;  // cap on one frame's time step
    int targetFrameRate = -1;   // -1: as fast as the display allows
    uint64_t frameCount = 0;    // frames completed before the current one
};

// Shorthands for the current engine's time.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static double time();
    static double unscaledTime();
    static uint64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
    static void SetMaximumDeltaTime(float seconds);
    static void SetTargetFrameRate(int fps);
    static int targetFrameRate();
};

}  // namespace engine
