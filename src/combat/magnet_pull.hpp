#pragma once
// The magnet's pull, on its aura beside MagnetPowerActive: while the aura is on, the pickups
// lying within reach (ammunition, first aid, lent guns, other power-ups) slide in to the
// officer, faster the nearer they come, until they touch him and are taken. The aura's ring
// turns and the time left counts down on the HUD.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

namespace patrol {

class MagnetPull final : public engine::Behaviour {
public:
    /// Who the pickups come to (the aura's parent when unset).
    engine::Ref<engine::Transform> target;
    float reach = 14.0f;
    float speed = 9.0f;
    /// How long the aura lasts (MagnetPowerActive's time), for the countdown.
    float duration = 5.0f;
    /// The ring that turns round the officer, and the HUD's countdown (both may be unset).
    engine::Ref<engine::Transform> ring;
    engine::Ref<engine::Text> timer;
    /// What shows and hides with the countdown (the text's own object when unset).
    engine::Ref<engine::GameObject> timerPanel;

    float left() const { return left_; }
    /// How many pickups were drawn in this frame.
    int pulling() const { return pulling_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    float left_ = 0.0f;
    int pulling_ = 0;
};

}  // namespace patrol
