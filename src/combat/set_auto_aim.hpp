#pragma once
// On every enemy the aim assist may pick: measures the distance to the on-foot player, tests
// whether the enemy is on screen, and joins or leaves the scene's AutoAim list accordingly.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class Transform;
}

namespace patrol {

class AutoAim;

class SetAutoAim final : public engine::Behaviour {
public:
    /// The last measured distance to the player.
    float Distance = 0.0f;
    /// Reach of the aim assist (45 in dog mode).
    float AimDistance = 20.0f;

    /// Whether a viewport point lies in the aim band: inside the screen's height, clear of a
    /// 5 % strip at either side, and in front of the camera.
    static bool inAimBand(const engine::Vector3& viewport);

    /// Takes every aim target of `enemy` out of the aim assist at once: the assist lets go of the
    /// dead when they fall, not when the body is removed.
    static void releaseOnDeath(engine::GameObject& enemy);

    /// Whether this enemy is in the aim assist's list.
    bool isListed() const { return isadd; }

    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

private:
    engine::Ref<engine::Transform> target;
    bool isadd = false;
    engine::Ref<AutoAim> autoAim;
};

}  // namespace patrol
