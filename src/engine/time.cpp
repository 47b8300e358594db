/*
 * Forwards each call to the time state of the engine that is current at that moment; nothing is
 * cached here.
 */
#include "engine/time.h"

#include "engine/engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
double Time::time() { return Engine::Current().time().time; }
double Time::unscaledTime() { return Engine::Current().time().unscaledTime; }
uint64_t Time::frameCount() { return Engine::Current().time().frameCount; }
float Time::timeScale() { return Engine::Current().time().timeScale; }
// A negative scale is stored as 0, so -0.5 freezes scaled time rather than running it backwards.
void Time::SetTimeScale(float scale) { Engine::Current().time().timeScale = scale < 0 ? 0 : scale; }
void Time::SetMaximumDeltaTime(float seconds) { Engine::Current().time().maximumDeltaTime = seconds; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().time().targetFrameRate = fps; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }

}  // namespace engine
