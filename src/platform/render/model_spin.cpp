/*
 * Measures once a frame how far the object moved along its forward axis, adds to each spin's angle
 * and hands the result to the renderer as a node rotation.
 */
#include "platform/render/model_spin.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/math/quaternion.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {

void ModelSpin::onEnable() {
    // Starts measuring from here, so a move made while disabled does not roll the wheels.
    last_ = transform().position();
}

void ModelSpin::onLateUpdate() {
    const Vector3 now = transform().position();
    const float travel = Vector3::dot(now - last_, transform().forward());
    last_ = now;
    angles_.resize(spins.size(), 0.0f);
    if (!renderer_) renderer_ = gameObject().getComponent<MeshRenderer>();
    MeshRenderer* renderer = renderer_.get();
    if (renderer == nullptr || renderer->model.empty()) return;
    for (size_t i = 0; i < spins.size(); ++i) {
        const Spin& s = spins[i];
        float turn = s.degreesPerSecond * Time::deltaTime();
        // Distance over radius is the angle in radians: 0.7 m on a 0.35 m wheel is 2 radians,
        // about 114.6 degrees.
        if (s.rollRadius > 0.0f) turn = travel / s.rollRadius * 57.2957795f;
        angles_[i] = std::fmod(angles_[i] + turn, 360.0f);
        renderer->setNodeRotation(s.prefix, Quaternion::angleAxis(angles_[i], s.axis));
    }
}

}  // namespace engine
