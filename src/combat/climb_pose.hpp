#pragma once
// The officer's pose on a ladder: while he climbs, both arms reach up to the rungs and the legs
// step, hand over hand and foot over foot as he goes up or down (the swing follows his height,
// so he holds still when he stops); off the ladder they hang again and the gun arm's pose is
// taken up where it was.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace patrol {

class playerrotate;

class ClimbPose final : public engine::Behaviour {
public:
    /// The character's look, which says when he climbs (found on this object when unset), and
    /// its body model.
    engine::Ref<playerrotate> rotate;
    engine::Ref<engine::MeshRenderer> body;
    /// Height climbed for one full cycle of both hands, metres (two rungs a hand).
    float stride = 1.0f;

    bool posed() const { return posed_; }

    /// An arm reaching up to the rungs, `swing` in [-1, 1] from its lowest to its highest grip.
    static engine::Quaternion reach(float swing);
    /// A leg raised to a rung, `lift` in [0, 1].
    static engine::Quaternion step(float lift);

    void onStart() override;
    void onLateUpdate() override;

private:
    void release();
    bool posed_ = false;
};

}  // namespace patrol
