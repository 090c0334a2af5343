#pragma once
#include "platform/core/component.hpp"

namespace patrol {

/// Sets the playback speed of the timeline on its object, on its first frame.
class TimeLineSpeedSet final : public engine::Behaviour {
public:
    float speed = 1.0f;
    void onStart() override;
};

}  // namespace patrol
