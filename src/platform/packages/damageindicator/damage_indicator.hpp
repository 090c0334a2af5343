#pragma once
// The damage-indicator package: an arrow on the HUD that points to where the last hit came from,
// relative to where the player looks. It sits on a ring around the middle of the screen, turns
// with the player while it shows, and fades out after a moment. Whatever shoots the player
// calls hit() on the world's indicator with the shooter's position.
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/vector3.hpp"
#include "platform/ui/graphic.hpp"

namespace engine {
class World;
}

namespace engine::damageindicator {

class DamageIndicator final : public Behaviour {
public:
    /// Whose heading the arrow is drawn against (the player's camera).
    Ref<Transform> viewer;
    /// Distance of the arrow from the middle of the screen, pixels at the layout's size.
    float radius = 220.0f;
    /// Seconds the arrow shows after a hit; it fades over the last half.
    float showTime = 1.5f;

    /// The enabled indicator of `world`, or null.
    static DamageIndicator* of(World& world);

    /// Points the arrow at `from` and shows it afresh.
    void hit(const Vector3& from);
    /// Degrees clockwise from straight ahead to the last hit's source (0 ahead, 90 right).
    float angle() const { return angle_; }
    /// How visible the arrow is, 1 just after a hit to 0 once it has faded.
    float visibility() const { return visibility_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    void place();

    Vector3 source_;
    float angle_ = 0.0f;
    float visibility_ = 0.0f;
    float shown_ = 0.0f;  // seconds since the last hit
    bool active_ = false;
};

}  // namespace engine::damageindicator
