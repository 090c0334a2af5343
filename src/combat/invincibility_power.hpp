#pragma once
// The officer's invincibility, on its cloak: while the cloak is on no hit hurts him, the glow
// round him pulses, faster in its last seconds, and the time left counts down on the HUD; when
// it runs out the cloak switches itself off.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class Text;
}  // namespace engine

namespace patrol {

class playercontroller;

class InvincibilityPower final : public engine::Behaviour {
public:
    /// Who is shielded (found in the cloak's parents when unset).
    engine::Ref<playercontroller> player;
    float duration = 10.0f;
    engine::Ref<engine::MeshRenderer> glow;
    engine::Ref<engine::Text> timer;
    /// What shows and hides with the countdown (the text's own object when unset).
    engine::Ref<engine::GameObject> timerPanel;

    float left() const { return left_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    playercontroller* shielded();
    void show(bool on);
    float left_ = 0.0f;
    float pulse_ = 0.0f;
};

}  // namespace patrol
