#pragma once
// The helicopter's model turns its rotors as the flight turns them: HeliMovement spins the main
// and tail rotor objects at its rotor rate, and each late tick their turn is copied onto the
// model's nodes ("RotorMain", "RotorTail") of this object's MeshRenderer. One rate, the flight's.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace engine {
class MeshRenderer;
class Transform;
}  // namespace engine

namespace patrol {

class HeliMovement;

class RotorNodes final : public engine::Behaviour {
public:
    /// The flight whose rotor objects are followed (found on this object when unset).
    engine::Ref<HeliMovement> flight;

    void onLateUpdate() override;

private:
    engine::Ref<engine::MeshRenderer> renderer_;
};

}  // namespace patrol
