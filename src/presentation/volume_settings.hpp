#pragma once
// The player's music and effects volumes (the settings screen writes them to the preference
// store, 0-100 %) applied to the mixer's two buses: at the start and whenever they change. The
// percentage is squared into a gain, so 50 % sounds about half as loud rather than barely
// quieter; values outside 0-100 are held to that range.
#include "platform/core/component.hpp"

namespace patrol {

class VolumeSettings final : public engine::Behaviour {
public:
    void onStart() override;
    void onUpdate() override;

    /// The gain of a volume setting in percent.
    static float gainOf(int percent);

private:
    void apply(bool always);
    int music_ = -1;
    int effects_ = -1;
};

}  // namespace patrol
