#include "vehicles/pedestrian.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "vehicles/collision_script.hpp"

namespace patrol {

void Pedestrian::onStart() {
    hit_ = gameObject().getComponent<CollisionScript>();
}

void Pedestrian::onFixedUpdate() {
    const double now = world().clock().fixedTime;
    switch (state_) {
        case State::Standing:
            if (const CollisionScript* hit = hit_.get(); hit != nullptr && hit->knockedDown()) {
                state_ = State::Falling;
                fellAt_ = now;
            }
            break;
        case State::Falling:
            if (now - fellAt_ < kSettleTime) break;
            // The contacts a collider has were admitted under its old layer: switching it off for
            // a step drops them, and it comes back on the new layer.
            gameObject().setLayer(fallenLayer);
            for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) c->setEnabled(false);
            state_ = State::Moving;
            break;
        case State::Moving:
            for (engine::Collider* c : gameObject().getComponents<engine::Collider>()) c->setEnabled(true);
            state_ = State::Lying;
            break;
        case State::Lying:
            break;
    }
}

}  // namespace patrol
