#pragma once
// The officer holds the drawn gun out in front, in the line of fire: while any gun of the
// inventory is out, the rig that carries the guns turns so that they point where the shots go
// (the point the aim ray from the camera meets, or far along it), and the model's right arm
// ("ArmR") reaches from the shoulder to the gun's grip wherever its pose has put it, the left one
// ("ArmL") too for a gun held in both hands (one with a "ModelLeft" child). Put away, the arms
// hang again. On a ladder the climb pose has the arms, and the guns are left as they were.
#include "platform/core/component.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace patrol {

class weaponselector;

class GunArmPose final : public engine::Behaviour {
public:
    /// The character's inventory (found on this object when unset) and its body model.
    engine::Ref<weaponselector> inventory;
    engine::Ref<engine::MeshRenderer> body;
    /// What the shots leave from, along its forward, stopped by its mask within its range (the
    /// drawn gun sets the range); unset, the guns stay put.
    engine::Ref<engine::weaponkit::RayFirer> aimRay;
    /// The object under the character that carries the guns; it turns to the aim point.
    engine::Ref<engine::Transform> gunRig;
    /// The model nodes raised while a gun is drawn.
    const char* arm = "ArmR";
    const char* otherArm = "ArmL";

    /// True while a gun of the inventory is out in the hand.
    bool gunDrawn() const;
    /// True while the gun out is held in both hands.
    bool bothHands() const;
    /// The point the drawn gun points at this frame (valid while `gunDrawn` and `aimRay` is set).
    engine::Vector3 aimPoint() const { return aimPoint_; }
    /// An arm's turn while the gun is drawn: forward, a little out to its side (+1 right, -1 left).
    static engine::Quaternion raised(float side = 1.0f);

    void onStart() override;
    void onLateUpdate() override;

private:
    /// The gun out in the hand, or null.
    const engine::GameObject* drawnGun() const;
    /// Turns the gun rig to the aim point; returns its turn in the character's frame.
    engine::Quaternion pointGuns(const engine::GameObject& gun);
    /// The turn of an arm (+1 right, -1 left) that takes its hand to the gun's `grip` child.
    engine::Quaternion reachFor(const engine::GameObject& gun, const char* grip, float side) const;
    engine::Vector3 aimPoint_;
};

}  // namespace patrol
