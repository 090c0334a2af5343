#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Tries again, every `retrySeconds` of real time, to save progress that could not be written
/// (it lives with the record holder, so it runs in every scene, paused or not).
class SaveRetrier final : public engine::Behaviour {
public:
    float retrySeconds = 10.0f;
    void onUpdate() override;

private:
    float waited_ = 0.0f;
};

}  // namespace patrol
