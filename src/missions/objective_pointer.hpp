#pragma once
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace patrol {

class LevelManager;

/// The direction arrow's pointer: keeps the arrow over the player and turns its pointer, in the
/// arrow's own plane, to the nearest objective the minimap shows. On foot it follows the officer;
/// in a vehicle (free mode only, where no route line leads) it follows the player's vehicle.
class ObjectivePointer final : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> onFoot;  // the on-foot rig
    engine::Ref<engine::Transform> officer;  // followed while the rig is out
    engine::Ref<LevelManager> level;         // its current vehicle is followed in free mode
    engine::Ref<engine::Transform> pointer;  // the child that turns
    engine::Ref<engine::GameObject> shape;   // shown while there is somewhere to point
    float height = 2.4f;                     // above the followed object's origin
    float distanceAhead = 0.6f;              // metres ahead of it, the way the camera looks
    bool inVehicles = false;                 // also shown while driving

    void onLateUpdate() override;

private:
    const engine::Transform* followed() const;
};

}  // namespace patrol
