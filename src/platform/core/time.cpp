/*
 * Gives static access to the clock of whichever world is current, so callers need no world
 * reference; World::current() aborts when none is running.
 */
#include "platform/core/time.hpp"

#include "platform/core/world.hpp"

namespace engine {

namespace {
Clock& clock() {
    return World::current().clock();
}
}  // namespace

float Time::time() {
    return static_cast<float>(clock().time);
}
float Time::deltaTime() {
    const Clock& c = clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(clock().unscaledTime);
}
float Time::fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
void Time::setFixedDeltaTime(float dt) {
    // A zero, negative or NaN step becomes 0.02, because the world's fixed-step loop does not run
    // without a positive step.
    clock().fixedDeltaTime = dt > 0.0f ? dt : 0.02f;
}
float Time::timeScale() {
    return clock().timeScale;
}
void Time::setTimeScale(float scale) {
    clock().timeScale = scale < 0.0f ? 0.0f : scale;
}
float Time::timeSinceLevelLoad() {
    const Clock& c = clock();
    // Subtracting in double before narrowing keeps small differences exact after a long run.
    return static_cast<float>(c.time - c.levelLoadTime);
}
std::uint64_t Time::frameCount() {
    return clock().frameCount;
}

}  // namespace engine
