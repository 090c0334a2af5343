#pragma once
// The stars of a level button: shown exactly when the button can be pressed.
#include "platform/core/component.hpp"

namespace patrol {

class LevelStars final : public engine::Behaviour {
public:
    void onStart() override;
};

}  // namespace patrol
