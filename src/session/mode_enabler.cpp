#include "session/mode_enabler.hpp"

#include "platform/core/log.hpp"
#include "session/game_manager.hpp"

namespace patrol {

namespace {
constexpr int kDogMode = 3;
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get()) g->setActive(on);
}
}  // namespace

void ModeEnabler::onCreate() {
    engine::Log::info("Mode_Enabler_Start");
    GameManager& gm = GameManager::Instance();
    DebugSession{debugMode, debugLevel, debugVehical, debugPlayer}.seed(gm);
    const bool sea = gm.currentMode == kDogMode;
    show(seaEnvierment, sea);
    show(cityEnvierment, !sea);
}

}  // namespace patrol
