#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() { return Engine::Current().time().deltaTime; }
float Time::unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
float Time::time() { return static_cast<float>(Engine::Current().time().time); }
float Time::realtimeSinceStartup() {
    return static_cast<float>(Engine::Current().time().realtimeSinceStartup);
}
float Time::timeSinceLevelLoad() {
    const TimeState& t = Engine::Current().time();
    return static_cast<float>(t.time - t.levelLoadTime);
}
float Time::timeScale() { return Engine::Current().time().timeScale; }
void Time::SetTimeScale(float scale) { Engine::Current().SetTimeScale(scale); }
float Time::fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
int Time::targetFrameRate() { return Engine::Current().time().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { Engine::Current().SetTargetFrameRate(fps); }
long Time::frameCount() { return Engine::Current().time().frameCount; }

}  // namespace engine
