#include "scenes/prefabs/rider_ik_prefab.hpp"

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"
#include "vehicles/quad_bike_ik.hpp"

namespace patrol::prefab {

namespace {
using engine::Vector3;

// The officers' builds as the model generator makes them (height, shoulder width), in
// character order; the rider's origin is at the hips.
struct Build {
    float height;
    float width;
};
constexpr Build kBuilds[] = {{1.8f, 0.5f}, {1.74f, 0.46f}, {1.88f, 0.58f}, {1.82f, 0.5f}, {1.84f, 0.54f}};

// Where the hands and feet go, from the seat: the bars' grips ahead and below the shoulders,
// the pegs forward of the hips.
constexpr Vector3 kGrip{0.30f, 0.26f, 0.52f};
constexpr Vector3 kPeg{0.20f, -0.22f, 0.84f};

engine::Transform& point(engine::Scene& s, engine::GameObject& seat, const std::string& name, Vector3 at) {
    for (engine::Transform* t : seat.transform().children())
        if (t->gameObject().name() == name) return *t;
    auto& o = s.createObject(name, &seat);
    o.transform().setLocalPosition(at);
    return o.transform();
}
}  // namespace

void pinRiderToBars(engine::Scene& s, engine::GameObject& seat, engine::GameObject& rider, int character) {
    const Build b = kBuilds[(character - 1) % std::size(kBuilds)];
    const float k = b.height / 1.8f;
    auto& ik = rider.addComponent<QuadBikeIK>();
    ik.rightHandTarget = &point(s, seat, "RightGrip", kGrip);
    ik.leftHandTarget = &point(s, seat, "LeftGrip", {-kGrip.x, kGrip.y, kGrip.z});
    ik.rightFootTarget = &point(s, seat, "RightPeg", kPeg);
    ik.leftFootTarget = &point(s, seat, "LeftPeg", {-kPeg.x, kPeg.y, kPeg.z});
    auto& animator = rider.addComponent<engine::Animator>();
    animator.ikPass = true;
    using Goal = engine::AvatarIKGoal;
    const float shoulder = b.width / 2.0f + 0.06f;
    animator.setIKLimb(Goal::RightHand, {"ArmR", {shoulder, 0.55f * k, 0}});
    animator.setIKLimb(Goal::LeftHand, {"ArmL", {-shoulder, 0.55f * k, 0}});
    animator.setIKLimb(Goal::RightFoot, {"LegR", {b.width * 0.21f, 0, 0}});
    animator.setIKLimb(Goal::LeftFoot, {"LegL", {-b.width * 0.21f, 0, 0}});
}

}  // namespace patrol::prefab
