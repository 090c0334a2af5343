#include "scenes/prefabs/free_mode_prefab.hpp"

#include <memory>
#include <string>

#include "missions/free_mode_call_system.hpp"
#include "missions/free_mode_level_enabler_script.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/drone_prefab.hpp"
#include "scenes/prefabs/level_prefab.hpp"
#include "scenes/prefabs/marker_prefabs.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/route_line_prefab.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"

namespace patrol::prefab {

namespace {

const engine::Color kZoneColour{0.16f, 0.42f, 0.94f, 1.0f};  // police-light blue
const engine::Color kAcceptColour{0.12f, 0.31f, 0.63f, 1.0f};

// A mission zone: a glowing disc on the street with a trigger above it.
// A route line leads to it on the ground from where the player starts.
engine::GameObject& zone(engine::Scene& s, engine::GameObject& parent, const std::string& name,
                         const ZoneDescription& where, engine::GameObject& mission, engine::Vector3 start) {
    auto& o = triggerSphere(s, parent, name, where.position, where.radius);
    groundDisc(s, o, where.radius, kZoneColour, "MissionZone");
    signpostLine(s, o, start);
    mapIcon(o, "mission", kAcceptColour);
    o.addComponent<FreeModeLevelEnablerScript>().Level = &mission;
    return o;
}

// The incoming-call screen, over the HUD, bound to the call system through a Ref: a card in the
// menus' look, answering in police blue and hanging up in red, as every dialogue's buttons are.
engine::GameObject& callScreen(engine::Scene& s, FreeModeCallSystem& calls) {
    auto& holder = s.createObject("FreeModeCalls");
    holder.addComponent<engine::Canvas>().sortingOrder = 20;
    auto& screen = menuPanel(s, "CallScreen", holder, false);
    if (auto* dim = screen.getComponent<engine::Image>()) dim->color = {0.02f, 0.03f, 0.05f, 0.45f};
    menuBox(s, "Card", screen, {0, 0}, {1100, 600});
    menuText(s, "Title", screen, {0, 190}, "Incoming call", 64, {1000, 110});
    menuText(s, "Caller", screen, {0, 50}, "Dispatch: an officer is needed nearby.", 40, {1000, 80});
    engine::Ref<FreeModeCallSystem> ref(&calls);
    menuButton(s, "Decline", screen, {-230, -170}, "Decline", ButtonRole::Danger,
               [ref] {
                   if (FreeModeCallSystem* c = ref.get()) c->CallDecline();
               },
               {400, 100});
    menuButton(s, "Accept", screen, {230, -170}, "Accept", ButtonRole::Main,
               [ref] {
                   if (FreeModeCallSystem* c = ref.get()) c->callAccepted();
               },
               {400, 100});
    return screen;
}

}  // namespace

Level_Data freeRoam(engine::Scene& s, engine::GameObject& parent, int mode, int number,
                    const LevelDescription& level) {
    Level_Data data = areaRoot(s, parent, mode, number, level);
    engine::GameObject& root = *data.LevelObject;

    auto& calls = root.addComponent<FreeModeCallSystem>();
    calls.waitTime = level.freeRoam->waitTime;
    calls.CallUI = &callScreen(s, calls);
    drone(s, root);  // the officer's drone, flown from the free-roam city

    const auto& missions = level.freeRoam->missions;
    for (size_t k = 0; k < missions.size(); ++k) {
        const FreeMissionDescription& m = missions[k];
        Level_Data content = prefab::level(s, root, mode, static_cast<int>(k + 1), m.level);
        engine::GameObject& mission = *content.LevelObject;
        mission.setName("Mission" + std::to_string(k + 1));
        if (m.zone) zone(s, root, "Zone" + std::to_string(k + 1), *m.zone, mission, level.spawnPosition);
        if (m.call) calls.missions.push_back({mission.getComponent<LevelsScript>()});
    }

    return data;
}

}  // namespace patrol::prefab
