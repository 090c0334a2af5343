#pragma once
// Game time. Scaled time stops while the time scale is 0; real time always runs. The world owns
// the clock; the static accessors read the clock of the running world.
#include <cstdint>

namespace engine {

struct Clock {
    double time = 0.0;          // scaled seconds since start
    float deltaTime = 0.0f;     // scaled seconds of this frame
    double unscaledTime = 0.0;  // real seconds since start
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    float timeScale = 1.0f;
    double levelLoadTime = 0.0;  // scaled time at the last scene load
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
    float maximumDeltaTime = 1.0f / 3.0f;
};

class Time {
public:
    static float time();
    /// Scaled frame time; inside a fixed step it is the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static float timeScale();
    static void setTimeScale(float scale);
    static float timeSinceLevelLoad();
    static std::uint64_t frameCount();
};

}  // namespace engine
