#pragma once
// The HUD's speedometer while riding: the speed of whatever the player rides or drives (the
// mode's vehicle, a city car taken from the street, the dog), in whole km/h, over the ground
// and the water alike (the body's own speed). On foot it is hidden.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

class ChangePlayerMode;

class Speedometer final : public engine::Behaviour {
public:
    /// Who says what is ridden.
    engine::Ref<ChangePlayerMode> modes;
    /// The read-out and the plate it sits on (shown while riding).
    engine::Ref<engine::Text> readout;
    engine::Ref<engine::GameObject> plate;

    /// What the player rides this frame, or null on foot (or between the two).
    engine::GameObject* ridden() const;
    /// The read-out for a speed in metres per second: "42 km/h".
    static std::string reading(float metresPerSecond);

    void onUpdate() override;

private:
    int shown_ = -1;  // the km/h on the read-out; -1 before the first
};

}  // namespace patrol
