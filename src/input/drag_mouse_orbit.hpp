#pragma once
// Cameras held at a fixed orbit position around a target, looking at it: one per garage stand
// (bike, boat, car). The three behave alike; they differ only in name, so scenes can tell them
// apart.
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace patrol {

/// The orbit shared by the three cameras.
class DragMouseOrbit : public engine::Behaviour {
public:
    float xRot = 20.0f;  ///< elevation, degrees
    float yRot = 0.0f;   ///< heading, degrees
    float distance = 5.0f;
    float sensitivity = 1000.0f;  ///< kept with the stand's settings; the orbit does not follow input
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::Transform> oldtarget;

    void onUpdate() override;
};

class DragMouseOrbitForBike final : public DragMouseOrbit {};
class DragMouseOrbitForBoat final : public DragMouseOrbit {};
class DragMouseOrbitForCar final : public DragMouseOrbit {};

}  // namespace patrol
