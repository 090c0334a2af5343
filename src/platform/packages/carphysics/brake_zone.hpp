#pragma once
// A brake zone of the car-physics package: while active, AI-driven cars inside its trigger
// volume slow to targetSpeed (km/h; 0 stops them). It needs a trigger collider on its object.
// Deactivating the zone releases the cars in it; reactivating it catches the cars still inside
// again, with the target speed it has then.
#include "platform/core/component.hpp"

namespace engine::carphysics {

class BrakeZone final : public Behaviour {
public:
    float targetSpeed = 0.0f;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace engine::carphysics
