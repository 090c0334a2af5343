#pragma once
// A mission zone of free mode: walking into it on foot starts its mission, walking out clears
// the mission waiting to start. Its minimap icon goes on and off with the zone.
//
// A zone whose mission has been started (from here or by a call) has nothing left to offer in
// this scene load, so it switches itself off; while another mission runs it ignores the player,
// since two missions at once would share one objective count.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

class FreeModeLevelEnablerScript final : public engine::Behaviour {
public:
    /// The mission's content, with its mission script.
    engine::Ref<engine::GameObject> Level;

    /// Switches off every zone that starts `mission`.
    static void RetireZonesOf(const engine::GameObject& mission);

    void onEnable() override;
    void onDisable() override;
    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

private:
    void showIcon(bool shown);
};

}  // namespace patrol
