#pragma once
// The officer holds the drawn gun out in front: while any gun of the inventory is out, the
// model's right arm ("ArmR") is raised forward to the gun's grip; put away, it hangs again.
// Only the drawn pose of the body model; aiming and firing stay with the guns themselves.
#include "platform/core/component.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace patrol {

class weaponselector;

class GunArmPose final : public engine::Behaviour {
public:
    /// The character's inventory (found on this object when unset) and its body model.
    engine::Ref<weaponselector> inventory;
    engine::Ref<engine::MeshRenderer> body;
    /// The model node raised while a gun is drawn.
    const char* arm = "ArmR";

    /// True while a gun of the inventory is out in the hand.
    bool gunDrawn() const;
    /// The arm's turn while the gun is drawn: forward, a little out to the side.
    static engine::Quaternion raised();

    void onStart() override;
    void onLateUpdate() override;

private:
    bool raised_ = false;
};

}  // namespace patrol
