#pragma once
// Turns the moving nodes of a model on the same object's MeshRenderer: wheels roll with the
// distance the object travels along its forward axis (backwards when it reverses), rotors turn
// at their own rate. A node is matched by the start of its name ("Wheel" matches "WheelFL").
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"

namespace engine {

class MeshRenderer;

class ModelSpin final : public Behaviour {
public:
    /// One family of nodes and how it turns.
    struct Spin {
        std::string prefix;
        Vector3 axis{1, 0, 0};
        float rollRadius = 0.0f;        // > 0: rolls this wheel radius with the travel
        float degreesPerSecond = 0.0f;  // otherwise: a steady turn
    };
    std::vector<Spin> spins;

    /// The angle in degrees a spin has reached.
    float angle(size_t spin) const { return spin < angles_.size() ? angles_[spin] : 0.0f; }

    void onEnable() override;
    void onLateUpdate() override;

private:
    std::vector<float> angles_;
    Vector3 last_;
    Ref<MeshRenderer> renderer_;  // found once: every moving car asks each frame
};

}  // namespace engine
