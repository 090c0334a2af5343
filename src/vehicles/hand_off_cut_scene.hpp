#pragma once
// The helicopter hand-off shot of heli mode. Getting out of the helicopter shows it while the
// pilot climbs down: a camera that frames the helicopter from the side and a little above, in
// place of the helicopter's own camera (switched off when the shot starts, as the switcher would
// a moment later). The switcher only ever shows it; the shot ends itself just after the pilot is
// set down (the 4 s hand-off and the 0.2 s of getting out), when the on-foot camera is back.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class HandOffCutScene final : public engine::Behaviour {
public:
    /// How long the shot stays up once shown, in scaled seconds.
    float duration = 4.25f;
    /// Where the camera stands, from the helicopter in its own frame.
    engine::Vector3 offset{9.0f, 4.0f, 6.0f};

    void onEnable() override;
    void onLateUpdate() override;

private:
    void frame();
    void end();
};

}  // namespace patrol
