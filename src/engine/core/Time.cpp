/*
 * Reads the clocks of whichever Engine is current at the moment of the call; nothing is kept here,
 * so there must be a current engine. The two setters go through the Engine instead of writing to
 * its TimeState.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

float Time::deltaTime() {
    return Engine::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Current().time().unscaledDeltaTime;
}
double Time::time() {
    return Engine::Current().time().time;
}
double Time::realtimeSinceStartup() {
    return Engine::Current().time().realtimeSinceStartup;
}
double Time::timeSinceLevelLoad() {
    // Both are game time, so this stands still at time scale 0. Loaded at 12.5 and read at 20.0
    // gives 7.5.
    const TimeState& t = Engine::Current().time();
    return t.time - t.levelLoadTime;
}
float Time::timeScale() {
    return Engine::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Current().SetTimeScale(scale);
}
float Time::fixedDeltaTime() {
    return Engine::Current().time().fixedDeltaTime;
}
double Time::fixedTime() {
    return Engine::Current().time().fixedTime;
}
int Time::targetFrameRate() {
    return Engine::Current().time().targetFrameRate;
}
void Time::SetTargetFrameRate(int fps) {
    Engine::Current().SetTargetFrameRate(fps);
}
long Time::frameCount() {
    return Engine::Current().time().frameCount;
}

}  // namespace engine
