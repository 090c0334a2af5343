#pragma once
// The flashing lights of a police vehicle: while `activeLight` is set the two lamps take turns.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class PoliceLights final : public engine::Behaviour {
public:
    bool activeLight = true;
    engine::Ref<engine::GameObject> redLamp;
    engine::Ref<engine::GameObject> blueLamp;
    float period = 0.25f;

    void onUpdate() override;

private:
    float clock_ = 0.0f;
};

}  // namespace patrol
