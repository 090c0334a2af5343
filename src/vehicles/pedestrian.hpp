#pragma once
// A person on the pavement. Their CollisionScript plays the knock-down when a car first hits
// them; half a second later (the fall under way) the body moves to `fallenLayer`, where it rests
// on the ground and nothing else meets it, so the car that hit them is never held up by the body,
// caught between its bumper and a wall.
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"

namespace patrol {

class CollisionScript;

class Pedestrian final : public engine::Behaviour {
public:
    static constexpr double kSettleTime = 0.5;

    /// The layer of a knocked-down body (set by the scene: it meets the ground only).
    int fallenLayer = 0;

    bool fallen() const { return state_ == State::Lying; }

    void onStart() override;
    void onFixedUpdate() override;

private:
    enum class State { Standing, Falling, Moving, Lying };
    State state_ = State::Standing;
    double fellAt_ = 0.0;
    engine::Ref<CollisionScript> hit_;  // looked up once: a street has dozens of people
};

}  // namespace patrol
