#include "scenes/prefabs/endless_prefab.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "menus/text_wrap.hpp"
#include "missions/endless_chase.hpp"
#include "missions/endless_mode.hpp"
#include "missions/endless_objective.hpp"
#include "missions/level_manager.hpp"
#include "missions/random_mission.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/level_prefab.hpp"
#include "scenes/prefabs/marker_prefabs.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "session/game_manager.hpp"
#include "session/pref_keys.hpp"

namespace patrol::prefab {

namespace {

const engine::Color kSpotColour{0.16f, 0.42f, 0.94f, 1.0f};
const engine::Color kObjectiveColour{1.0f, 0.82f, 0.25f, 1.0f};
const engine::Color kGangColour{0.48f, 0.12f, 0.17f, 1.0f};
const engine::Color kBannerColour{0.12f, 0.31f, 0.63f, 0.9f};
const engine::Color kTitleColour{1.0f, 0.85f, 0.3f, 1.0f};
constexpr int kCheckSize = 48;
constexpr size_t kBriefingLine = 42;  // characters of a briefing line
// The getaway car's run: straight on from where it is parked, in legs, at this speed (m/s).
constexpr float kGetawayLeg = 20.0f;
constexpr float kGetawayRoute = 60.0f;
constexpr float kGetawaySpeed = 6.0f;

// One mission's vehicles and places: hidden until it is briefed.
engine::GameObject& missionContent(engine::Scene& s, engine::GameObject& parent, size_t k,
                                   const EndlessMissionDescription& m) {
    auto& o = s.createObject("Mission" + std::to_string(k + 1), &parent);
    o.setActive(false);
    for (size_t j = 0; j < m.points.size(); ++j) {
        auto& point = triggerSphere(s, o, "Objective" + std::to_string(j + 1), m.points[j], 2.5f);
        groundDisc(s, point, 2.5f, kObjectiveColour, "EndlessObjective");
        point.addComponent<EndlessObjective>();
        mapIcon(point, "objective", kObjectiveColour);
    }
    if (m.chaseCar) {
        auto& getaway = car(s, "Getaway", &o, *m.chaseCar + engine::Vector3{0, 0.2f, 0}, m.chaseYaw);
        getaway.setLayer(layers::kEnemy);
        // Parked until the briefing starts its driver (EndlessChase), which makes off up the
        // street at a pace a running officer can keep in sight, and stops at the route's end.
        const float yaw = m.chaseYaw * 0.0174532925f;
        const engine::Vector3 ahead{std::sin(yaw), 0.0f, std::cos(yaw)};
        auto& driver = getaway.addComponent<engine::carphysics::CarAIController>();
        for (float along = kGetawayLeg; along <= kGetawayRoute; along += kGetawayLeg)
            driver.waypoints.push_back(*m.chaseCar + ahead * along);
        driver.loop = false;
        driver.targetSpeed = kGetawaySpeed * 3.6f;  // km/h in the package
        driver.setEnabled(false);
        getaway.getComponent<engine::carphysics::CarController>()->setEnabled(false);
        getaway.getComponent<engine::Rigidbody>()->setKinematic(true);
        if (auto* renderer = getaway.getComponent<engine::MeshRenderer>()) {
            renderer->setSharedMaterial(paintOf("GangCar", kGangColour));
        }
        getaway.addComponent<EndlessChase>().Dis = m.chaseDistance;
        mapIcon(getaway, "enemy", kGangColour);
    }
    return o;
}

// The briefing dialog, the checklist, the notice and the banner, over the HUD.
void endlessHud(engine::Scene& s, EndlessMode& endless) {
    auto& holder = s.createObject("EndlessHud");
    holder.addComponent<engine::Canvas>().sortingOrder = 15;

    auto& details = uiRect(s, "MissionDetails", holder, {-620, 200}, {620, 240});
    details.addComponent<engine::Image>().color = {0.06f, 0.09f, 0.13f, 0.75f};
    details.setActive(false);
    for (int k = 0; k < 3; ++k) {
        const float y = 80.0f - 80.0f * static_cast<float>(k);
        auto& box = uiRect(s, "Check" + std::to_string(k), details, {-260, y}, {kCheckSize, kCheckSize});
        endless.detailsCheck.emplace_back(&box.addComponent<engine::Image>());
        // The siren's line shows the Lights button's symbol before its words: the button to press.
        const float x = k == 0 ? 70.0f : 40.0f;
        auto& line =
            menuText(s, "Line" + std::to_string(k), details, {x, y}, "", 32, {k == 0 ? 420.0f : 480.0f, 70});
        endless.detailsText.emplace_back(&line);
        if (k == 0) {
            auto& icon = uiRect(s, "LightsIcon", details, {-185, y}, {52, 52}).addComponent<engine::Image>();
            icon.sprite = engine::makeSprite("icon_lights");
            icon.raycastTarget = false;
        }
    }
    endless.missionDetails = &details;

    auto& notice = uiRect(s, "MissionText", holder, {0, 300}, {900, 100});
    notice.addComponent<engine::Image>().color = {0.06f, 0.09f, 0.13f, 0.75f};
    uiLabel(s, "Text", notice, {0, 0}, "Finish the mission you are on first");
    notice.setActive(false);
    endless.missionText = &notice;

    auto& banner = uiRect(s, "MissionCompleted", holder, {0, 300}, {900, 120});
    banner.addComponent<engine::Image>().color = kBannerColour;
    uiLabel(s, "Text", banner, {0, 0}, "Mission complete! +200 coins").fontSize = 48;
    banner.setActive(false);
    endless.MissionCompleted = &banner;

    // The dispatcher's briefing on a card of the interface's style, over a dimmed view. Made
    // last, so it is drawn over the checklist, the notice and the banner while it shows.
    auto& dialog = menuPanel(s, "Dialog", holder, false);
    if (auto* dim = dialog.getComponent<engine::Image>()) dim->color = {0.02f, 0.03f, 0.05f, 0.45f};
    auto& card = menuBox(s, "Card", dialog, {0, 0}, {1100, 640});
    menuText(s, "Title", card, {0, 230}, "Dispatch", 64, {1000, 110}).color = kTitleColour;
    endless.dialogText = &menuText(s, "Text", card, {0, 40}, "", 40, {1000, 260});
    engine::Ref<engine::GameObject> dialogRef(&dialog);
    menuButton(s, "OK", card, {0, -220}, "On my way", ButtonRole::Main,
               [dialogRef] { engine::setActive(dialogRef, false); });
    endless.dialog = &dialog;

    endless.check = engine::makeSprite("check_ticked", kCheckSize, kCheckSize);
    endless.uncheck = engine::makeSprite("check_open", kCheckSize, kCheckSize);
}

// The HUD's light button (built by the HUD) doubles as the siren; in the area being played it
// shows, whether or not the mode's lamps have a switch.
void sirenOnLightButton(engine::Scene& s, EndlessMode& endless, bool played) {
    engine::Ref<EndlessMode> ref(&endless);
    for (const auto& object : s.objects()) {
        if (object->name() != "PoliceLight") continue;
        if (auto* button = object->getComponent<engine::Button>()) {
            if (played) object->setActive(true);
            button->onClick.addListener([ref] {
                EndlessMode* e = ref.get();
                if (e != nullptr && e->isActiveAndEnabled()) e->SirenBLown();
            });
            return;
        }
    }
    engine::Log::error("Endless area: no light button on the HUD to blow the siren with");
}

}  // namespace

Level_Data endlessArea(engine::Scene& s, engine::GameObject& parent, LevelManager& lm, int mode, int number,
                       const LevelDescription& level) {
    Level_Data data = areaRoot(s, parent, mode, number, level);
    engine::GameObject& root = *data.LevelObject;

    auto& endless = root.addComponent<EndlessMode>();
    const EndlessDescription& area = *level.endless;
    for (size_t k = 0; k < area.spots.size(); ++k) {
        auto& spot = triggerSphere(s, root, "Spot" + std::to_string(k + 1), area.spots[k].position,
                                   area.spots[k].radius);
        groundDisc(s, spot, area.spots[k].radius, kSpotColour, "EndlessSpot");
        spot.addComponent<RandomMission>();
        endless.spots.emplace_back(&mapIcon(spot, "start", kSpotColour));
        spot.setActive(false);  // until the tutorial has been seen
    }
    for (size_t k = 0; k < area.missions.size(); ++k) {
        const EndlessMissionDescription& m = area.missions[k];
        auto& content = missionContent(s, root, k, m);
        endless.enemies.push_back({&content, static_cast<int>(m.points.size()), m.details});
        // Broken into lines that fit the card at the size of a button's words.
        endless.texts.push_back(wrapText(m.briefing, kBriefingLine));
    }
    endlessHud(s, endless);
    const GameManager& session = GameManager::Instance();
    sirenOnLightButton(s, endless, session.currentMode == mode && session.CurrentLevel == number);

    // Closing the first notice ends the tutorial: the spots show, and from then on they show at
    // once on every visit.
    if (engine::GameObject* ok = lm.continuebtn2.get()) {
        if (auto* button = ok->getComponent<engine::Button>()) {
            engine::Ref<EndlessMode> ref(&endless);
            button->onClick.addListener([ref] {
                EndlessMode* e = ref.get();
                if (e == nullptr || !e->isActiveAndEnabled()) return;
                e->TutorialEnded();
                e->world().service<engine::PreferenceStore>().setInt(pref::TutorialShown.name, 1);
            });
        }
    }

    return data;
}

}  // namespace patrol::prefab
