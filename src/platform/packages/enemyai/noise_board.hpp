#pragma once
// Shots and explosions that soldiers can hear: whatever makes a noise reports where and how far
// it carries; soldiers within that reach turn to it when they next think.
#include <vector>

#include "platform/math/vector3.hpp"

namespace engine {
class World;
}

namespace engine::enemyai {

struct Noise {
    Vector3 position;
    float reach = 0.0f;
    double time = 0.0;
};

/// World service: the noises of the last moments.
class NoiseBoard {
public:
    static constexpr double kMemory = 1.0;           ///< seconds a noise can still be heard
    static constexpr float kGunshotReach = 50.0f;    ///< how far a gunshot is heard, metres
    static constexpr float kExplosionReach = 80.0f;  ///< how far an explosion is heard

    static NoiseBoard& of(World& world);
    /// Reports a noise at `position` heard up to `reach` metres away.
    static void report(World& world, const Vector3& position, float reach);

    /// The nearest noise since `since` that carries to `listener`, if any.
    const Noise* heardAt(const Vector3& listener, double since) const;
    void forgetBefore(double time);

private:
    std::vector<Noise> noises_;
};

}  // namespace engine::enemyai
