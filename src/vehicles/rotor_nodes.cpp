/*
 * Carries the rotor angles from the flight's transforms to the drawn model, in the late tick so
 * that the frame's physics steps have already turned them.
 */
#include "vehicles/rotor_nodes.hpp"

#include "platform/core/game_object.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "vehicles/heli_movement.hpp"

namespace patrol {

void RotorNodes::onLateUpdate() {
    // An assigned flight is kept; an empty reference is looked up again each tick.
    if (!flight) flight = gameObject().getComponent<HeliMovement>();
    if (!renderer_) renderer_ = gameObject().getComponent<engine::MeshRenderer>();
    const HeliMovement* f = flight.get();
    engine::MeshRenderer* r = renderer_.get();
    if (f == nullptr || r == nullptr || r->model.empty()) return;
    if (const engine::Transform* main = f->helix.get())
        r->setNodeRotation("RotorMain", main->localRotation());
    if (const engine::Transform* tail = f->helix2.get())
        r->setNodeRotation("RotorTail", tail->localRotation());
}

}  // namespace patrol
