#pragma once
// The officer holds the drawn gun out in front: while any gun of the inventory is out, the
// model's right arm ("ArmR") is raised forward to the gun's grip, and the left one ("ArmL") too
// for a gun held in both hands (one with a "ModelLeft" child); put away, they hang again.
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
    /// The model nodes raised while a gun is drawn.
    const char* arm = "ArmR";
    const char* otherArm = "ArmL";

    /// True while a gun of the inventory is out in the hand.
    bool gunDrawn() const;
    /// True while the gun out is held in both hands.
    bool bothHands() const;
    /// An arm's turn while the gun is drawn: forward, a little out to its side (+1 right, -1 left).
    static engine::Quaternion raised(float side = 1.0f);

    /// Poses the arms again on the next frame, over whatever another pose left on them.
    void refresh() { pose_ = -1; }

    void onStart() override;
    void onLateUpdate() override;

private:
    /// The gun out in the hand, or null.
    const engine::GameObject* drawnGun() const;
    int pose_ = -1;  // 0 hanging, 1 right arm up, 2 both; -1 before the first frame
};

}  // namespace patrol
