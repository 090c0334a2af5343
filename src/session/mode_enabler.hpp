#pragma once
// The environment switch of the gameplay scene: the sea for dog mode, the city for the others.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "session/debug_session.hpp"

namespace patrol {

class ModeEnabler final : public engine::Behaviour {
public:
    int debugMode = 1;
    int debugLevel = 1;
    int debugVehical = 1;
    int debugPlayer = 1;
    engine::Ref<engine::GameObject> seaEnvierment;
    engine::Ref<engine::GameObject> cityEnvierment;

    void onCreate() override;
};

}  // namespace patrol
