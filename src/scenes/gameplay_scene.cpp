#include "scenes/gameplay_scene.hpp"

#include <algorithm>

#include "content/game_content.hpp"
#include "content/model_table.hpp"
#include "input/drag_object.hpp"
#include "missions/check_point_template.hpp"
#include "missions/city_map_script.hpp"
#include "missions/level_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/carphysics/car_camera.hpp"
#include "platform/packages/minimap/minimap.hpp"
#include "platform/packages/traffic/car_id.hpp"
#include "platform/packages/traffic/traffic_lane.hpp"
#include "platform/packages/traffic/traffic_spawner.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/minimap_picture.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/render_texture.hpp"
#include "platform/storage/preference_store.hpp"
#include "presentation/bg_voice_overs.hpp"
#include "scenes/look/interface_style.hpp"
#include "scenes/look/paint_colour.hpp"
#include "scenes/look/vehicle_paints.hpp"
#include "scenes/prefabs/decor_prefab.hpp"
#include "scenes/prefabs/dog_prefab.hpp"
#include "scenes/prefabs/endless_prefab.hpp"
#include "scenes/prefabs/enemy_prefabs.hpp"
#include "scenes/prefabs/free_mode_prefab.hpp"
#include "scenes/prefabs/hud_prefab.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/level_prefab.hpp"
#include "scenes/prefabs/mode_vehicle_prefabs.hpp"
#include "scenes/prefabs/navigation_prefab.hpp"
#include "scenes/prefabs/objective_arrow_prefab.hpp"
#include "scenes/prefabs/pedestrian_prefab.hpp"
#include "scenes/prefabs/player_prefab.hpp"
#include "scenes/prefabs/power_up_prefab.hpp"
#include "scenes/prefabs/reveal_prefab.hpp"
#include "scenes/prefabs/route_line_prefab.hpp"
#include "scenes/prefabs/sound_prefabs.hpp"
#include "scenes/prefabs/touch_pads_prefab.hpp"
#include "scenes/prefabs/water_prefab.hpp"
#include "scenes/prefabs/weapon_hud_prefab.hpp"
#include "scenes/prefabs/weapon_prefab.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "session/mode_enabler.hpp"
#include "session/pref_keys.hpp"
#include "session/settings_keys.hpp"
#include "vehicles/bike_enter.hpp"
#include "vehicles/change_player_mode.hpp"
#include "vehicles/mode_equipment.hpp"
#include "vehicles/mode_vehicles.hpp"
#include "vehicles/vehicle_drive_input.hpp"

namespace patrol {

namespace {

// Sizes both the material lists and the vehicle pools, which share one index: vehicle i wears
// material i.
constexpr int kVehiclesPerMode = 5;
// Used for the ids of the street cars and for their drivable copies, so that there is one copy for
// each id.
constexpr int kCityCarModels = 4;
constexpr int kTrafficCars = 60;
// Must stay at least 1, because the first texture becomes the material's main texture.
constexpr int kTexturesPerVehicle = 4;
const engine::Vector3 kParkedCarAt{-7, 0, 14};

engine::GameObject& vehicleCamera(engine::Scene& s, const char* name) {
    auto& o = s.createObject(name);
    o.setTag("MainCamera");
    o.addComponent<engine::Camera>();
    o.addComponent<engine::carphysics::CarCamera>();
    o.addComponent<DragObject>();  // loose bodies pulled about with the middle button
    o.setActive(false);
    return o;
}

// The material is shared with the Items list, so a later colour or texture change on the list's
// material shows on the vehicle too. The index counts from 0 and must lie within the list; a
// vehicle without a renderer is left as it is.
void wearMaterial(engine::GameObject& vehicle, const Items& items, int index) {
    if (auto* renderer = vehicle.getComponent<engine::MeshRenderer>()) {
        renderer->setSharedMaterial(items.items[static_cast<size_t>(index)].itemMaterial);
    }
}

// Two-way loops along a few streets that the story levels keep clear of.
// The traffic belongs to the city, so dog mode's island has none.
void streetTraffic(engine::Scene& s, ChangePlayerMode& switcher, engine::GameObject& city) {
    auto& root = s.createObject("Traffic", &city);
    auto& spawner = root.addComponent<engine::traffic::TrafficSpawner>();
    // Lanes stop 10 units inside the city's edge.
    const float end = prefab::CityLayout::kHalfExtent - 10.0f;
    // Numbers the lanes across both loops below: Lane0 to Lane3 run along z, Lane4 and Lane5 along
    // x.
    int n = 0;
    auto lane = [&](std::vector<engine::Vector3> points) {
        auto& o = s.createObject("Lane" + std::to_string(n++), &root);
        auto& l = o.addComponent<engine::traffic::TrafficLane>();
        l.setPoints(std::move(points), true);
        spawner.lanes.emplace_back(&l);
    };
    // The way out and the way back lie 8 units apart around the street's centre line: for x = 180
    // the cars go up at 184, cross at the end and come back at 176.
    for (const float x : {-240.0f, -120.0f, 180.0f, 240.0f})
        lane({{x + 4, 0, -end}, {x + 4, 0, end}, {x - 4, 0, end}, {x - 4, 0, -end}});
    // The same loop turned to run along x: for z = -120 the outward side is at -124 and the return
    // at -116.
    for (const float z : {-240.0f, -120.0f})
        lane({{-end, 0, z - 4}, {end, 0, z - 4}, {end, 0, z + 4}, {-end, 0, z + 4}});
    spawner.carCount = kTrafficCars;
    spawner.spacing = 18.0f;
    // The same count drives the loop over the drivable copies below; raising one without the other
    // would leave street cars without a copy to take their place.
    spawner.idCount = kCityCarModels;
    spawner.carLayer = layers::kTraffic;

    // The drivable copy of each street car model, waiting out of sight.
    auto& copies = s.createObject("CityCars");
    // The copies wait 10 units apart in a row, at x = -400, -410, -420 and -430, so they do not
    // overlap.
    for (int i = 0; i < kCityCarModels; ++i) {
        auto& copy = prefab::car(s, "CityCar" + std::to_string(i), &copies,
                                 {-400.0f - 10.0f * static_cast<float>(i), 0.2f, -400.0f}, 0.0f);
        // A kinematic body is not moved by gravity or contacts, so the copy keeps its waiting
        // place.
        copy.getComponent<engine::Rigidbody>()->setKinematic(true);
        prefab::dress(copy, prefab::Look::CityCar, i);
        prefab::vehicleSounds(copy, prefab::kCarEngine);
        copy.setActive(false);
        // Added in model order, so entry i of the list wears the city car look i.
        switcher.rccCars.emplace_back(&copy);
    }
    // One street car parked by the spawn, to be taken on foot. It stands at the kerb on the
    // west side, clear of every route the levels' rivals, getaway cars and bus drive.
    auto& parked = s.createObject("ParkedCar");
    // The parked car carries the tag, layer and car id of the moving traffic, so code that looks
    // for a street car by these finds it in the same way.
    parked.setTag(engine::traffic::kTrafficCarTag);
    parked.setLayer(layers::kTraffic);
    parked.transform().setPosition(kParkedCarAt);
    auto& body = parked.addComponent<engine::BoxCollider>();
    body.setSize({1.8f, 1.4f, 4.2f});
    // Half the box's height, which puts its bottom at street level.
    body.setCenter({0, 0.7f, 0});
    parked.addComponent<engine::Rigidbody>().setKinematic(true);
    // The id and the look below belong together: both are 0, as for the drivable copy CityCar0.
    parked.addComponent<engine::traffic::CarID>().id = 0;
    parked.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);
    prefab::dress(parked, prefab::Look::CityCar, 0);
    prefab::dressTraffic(spawner);
}

// Creates the sound objects and hands them to the level controller: one source for effects, one
// for radio chatter and one for the lines after a kill.
void sounds(engine::Scene& s, LevelManager& lm) {
    auto& sfx = s.createObject("SFX");
    auto& fx = prefab::flatSource(sfx);
    lm.SFX_Elements.FXAudioSource = &fx;
    lm.SFX_Elements.LevelCompleteSFX = engine::loadClip("level_complete");
    lm.SFX_Elements.LevelFailedSFX = engine::loadClip("level_failed");
    auto& countdown = s.createObject("CountDown", &sfx);
    auto& tick = prefab::flatSource(countdown, "countdown");
    tick.playOnAwake = true;
    // Switched off while the scene is built, so the tick is left to whoever activates
    // CoundDownSFX.
    countdown.setActive(false);
    lm.SFX_Elements.CoundDownSFX = &countdown;

    auto& voices = s.createObject("BgVoiceOver");
    auto& voiceSource = prefab::flatSource(voices);
    auto& lines = voices.addComponent<BgVoiceOvers>();
    lines.m_Source = &voiceSource;
    // Clip names count from 1: radio_chatter_1 to radio_chatter_4.
    for (int i = 1; i <= 4; ++i)
        lines.audioClips.push_back(engine::loadClip("radio_chatter_" + std::to_string(i)));
    lm.BgVoiceOver = &voices;

    auto& killHolder = s.createObject("KillVoiceOver");
    lm.enemyKilledVoiceOver = &prefab::flatSource(killHolder);
    for (const char* line : {"suspect_down", "target_neutralised", "good_shot"}) {
        lm.enemyKilledVoiceOverClips.push_back(engine::loadClip(line));
    }
}

// The city and the sea with the dog's island, one of them shown by the mode enabler; returns the
// city, which the traffic and the pedestrians belong to.
engine::GameObject& environment(engine::Scene& s) {
    // The environment switch comes first, so its line opens the scene's log.
    auto& environment = s.createObject("Environment");
    auto& cityRoot = prefab::city(s);
    cityRoot.transform().setParent(&environment.transform());
    auto& seaRoot = prefab::sea(s);
    seaRoot.transform().setParent(&environment.transform());
    auto& enabler = s.createObject("ModeEnabler").addComponent<ModeEnabler>();
    enabler.cityEnvierment = &cityRoot;
    enabler.seaEnvierment = &seaRoot;
    prefab::dogIsland(s, seaRoot);
    prefab::harbourWater(s, cityRoot);
    // After the mode's switch: in dog mode the city is off before the turbines' heads, which
    // leave it for the scene's root when created, would come out over the sea.
    prefab::rooftopTurbines(s, cityRoot);
    return cityRoot;
}

struct LevelController {
    ModeVehicles& modeVehicles;
    LevelManager& lm;
    ChangePlayerMode& cpm;
};

LevelController levelController(engine::Scene& s) {
    auto& controller = s.createObject("LevelManager");
    // Jeep and heli mode's pools are laid out before the level controller picks from them.
    auto& modeVehicles = controller.addComponent<ModeVehicles>();
    auto& lm = controller.addComponent<LevelManager>();
    auto& cpm = controller.addComponent<ChangePlayerMode>();
    return {modeVehicles, lm, cpm};
}

// The officer with the guns, their HUD, the enemies' kit and the city's pickups.
prefab::PlayerRig playerAndWeapons(engine::Scene& s, const GameContent& content, const prefab::Hud& h,
                                   LevelManager& lm) {
    prefab::revealPanel(s, h.victory->transform().parent()->gameObject());
    const prefab::PlayerRig player = prefab::playerRig(s, *h.takeCityCar);
    const prefab::WeaponHud weaponHud = prefab::weaponHud(s, *h.fpsControls);
    prefab::weaponRig(s, player, content.guns ? &*content.guns : nullptr, weaponHud);
    prefab::enemyKit(s, lm, player, *weaponHud.crosshair, *weaponHud.root);
    prefab::powerUps(s, *player.character, *weaponHud.root);
    prefab::cityPickups(s, content.guns ? &*content.guns : nullptr);
    return player;
}

// What the level controller shows and hides: the player, the HUD's panels, buttons and badges.
void wireLevelController(LevelManager& lm, const prefab::Hud& h, const prefab::PlayerRig& player) {
    lm.PlayerMain = player.character;
    lm.PlayerCam = player.cameraRig;
    lm.Canvas = h.canvases;
    lm.Game_Elements = h.dialogues;
    lm.coinsWonLine = h.coinsWon;
    lm.lossReasonLine = h.lossReason;
    lm.figuresLine = h.figures;
    lm.blackScreen = h.blackScreen;
    lm.rt = std::make_shared<engine::RenderTexture>("MinimapView", 512, 512);
    lm.convertToVehicalbtn = h.enterVehicle;
    lm.convertToFPSbtn = h.exitVehicle;
    lm.continuebtn1 = h.continue1;
    lm.continuebtn2 = h.continue2;
    lm.bustured = h.busted;
    lm.Victory = h.victory;
    lm.FreeMode = h.freeMode;
    lm.Badge = h.badges;
    for (const char* badge : {"badge_gold", "badge_silver", "badge_bronze"})
        lm.badgeSprite.push_back(engine::makeSprite(badge));
    for (const char* icon : {"icon_bike", "icon_boat", "icon_dog", "icon_jeep", "icon_heli"})
        lm.bikeIcons.push_back(engine::makeSprite(icon));
    lm.bikeControlls = h.bikeControls;
    lm.carControlls = h.carControls;
    lm.dogControls = h.dogControls;
}

// The police lamps' button only where it switches them (the endless area shows it again as its
// siren).
void fitHudToMode(const prefab::Hud& h) {
    const int mode = GameManager::Instance().currentMode;
    engine::CanvasGroup* elements = h.canvases.empty() ? nullptr : h.canvases.front().get();
    if (engine::Transform* lights =
            elements ? elements->gameObject().transform().find("PoliceLight") : nullptr)
        lights->gameObject().setActive(LevelManager::switchesPoliceLights(mode));
}

// The control sets and the buttons that take the player in and out of a city car.
void wireControls(const prefab::Hud& h, const prefab::PlayerRig& player, ChangePlayerMode& cpm) {
    // The vehicle control sets drive the car the player's rig sits in.
    for (auto* set : {&h.bikeControls, &h.carControls, &h.dogControls}) {
        (*set)->addComponent<VehicleDriveInput>().playerRig = player.rig;
    }
    cpm.player = player.rig;
    cpm.FPSControls = h.fpsControls;
    cpm.rccCarInbtn = h.takeCityCar;
    cpm.rccCarOutBtn = h.leaveCityCar;
}

void vehicleCameras(engine::Scene& s, LevelManager& lm) {
    lm.bikeCam = &vehicleCamera(s, "bikeCam");
    engine::GameObject& boatCam = vehicleCamera(s, "boatCam");
    lm.boatCam = &boatCam;
    // The speed boat is three times a bike's length: the camera stands higher and further back
    // to frame it as the bike's and the jeep's frame theirs, with the water ahead in view, and
    // comes in before the quay, the buildings or the ground where they stand behind the boat.
    if (auto* boatView = boatCam.getComponent<engine::carphysics::CarCamera>()) {
        boatView->distance = 11.0f;
        boatView->height = 4.5f;
        boatView->lookHeight = 1.6f;
        boatView->obstacles = engine::LayerMask{1u} << layers::kDefault;
    }
    engine::GameObject& dogCam = vehicleCamera(s, "dogCam");
    lm.dogCam = &dogCam;
    // The dog is half a bike's height: the camera comes closer and lower to frame it as large.
    if (auto* dogView = dogCam.getComponent<engine::carphysics::CarCamera>()) {
        dogView->distance = 4.0f;
        dogView->height = 1.7f;
        dogView->lookHeight = 0.8f;
    }
}

// The pools of every vehicle mode, each vehicle wearing its garage paint (the items, in the
// level controller's order: bikes, boats, dogs, jeeps, helicopters).
void vehiclePools(engine::Scene& s, const LevelController& c, const prefab::Hud& h,
                  std::vector<Items> items) {
    LevelManager& lm = c.lm;
    const Items& bikeItems = items[0];
    const Items& boatItems = items[1];
    const Items& dogItems = items[2];
    const Items& jeepItems = items[3];
    const Items& heliItems = items[4];
    engine::GameObject& pickUp = prefab::dogButtons(s, *h.dogControls, lm);
    auto& pools = s.createObject("Vehicles");
    for (int i = 0; i < kVehiclesPerMode; ++i) {
        auto& b = prefab::bike(s, "Bike" + std::to_string(i + 1), &pools, i);
        wearMaterial(b, bikeItems, i);
        lm.Bike.emplace_back(&b);
        auto& boat = prefab::boat(s, "SpeedBoat" + std::to_string(i + 1), &pools);
        wearMaterial(boat, boatItems, i);
        lm.speedBoat.emplace_back(&boat);
        auto& d = prefab::dog(s, "Dog" + std::to_string(i + 1), &pools);
        wearMaterial(d, dogItems, i);
        prefab::policeDog(s, d, *lm.dogCam, pickUp);
        lm.Dogs.emplace_back(&d);
    }
    c.modeVehicles.levelManager = &lm;
    c.modeVehicles.switcher = &c.cpm;
    prefab::jeepAndHeliModes(s, lm, c.modeVehicles, pools, *h.carControls, jeepItems, heliItems);
    // The two-thumb pads serve every control set, and fly the helicopters.
    prefab::touchPads(s, c.modeVehicles.helis.vehicles);
    lm.items = std::move(items);
}

// Every mode's levels; modes without a table have an empty list.
void levels(engine::Scene& s, LevelManager& lm, const GameContent& content) {
    auto& levels = s.createObject("Levels");
    lm.modes.resize(kModeCount);
    for (int m = 1; m <= kModeCount; ++m) {
        const ModeTable* table = content.mode(m);
        if (table == nullptr) continue;
        for (size_t n = 0; n < table->levels.size(); ++n) {
            const LevelDescription& d = table->levels[n];
            const int number = static_cast<int>(n + 1);
            lm.modes[static_cast<size_t>(m - 1)].levelData.push_back(
                d.freeRoam  ? prefab::freeRoam(s, levels, m, number, d)
                : d.endless ? prefab::endlessArea(s, levels, lm, m, number, d)
                            : prefab::level(s, levels, m, number, d));
        }
    }
}

// Markers that chase gates place over themselves, used in turn.
void checkPointMarkers(engine::Scene& s, LevelManager& lm) {
    auto& markers = s.createObject("CheckPointMarkers");
    for (const auto& [name, size] :
         {std::pair{"GateMarkerWide", 14.0f}, std::pair{"GateMarkerNarrow", 8.0f}}) {
        const std::string markerName = name;
        const float width = size;
        lm.CheckPoints.emplace_back(&CheckPointTemplate::create(
            markers.transform(), [markerName, width](engine::Transform& parent) -> engine::GameObject& {
                auto& marker = parent.gameObject().scene().createObject(markerName, &parent.gameObject());
                marker.transform().setLocalScale({width, 6, 1});
                marker.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Quad, nullptr);
                prefab::dressGateMarker(marker);
                return marker;
            }));
    }
}

// The minimap follows the officer; the interface takes its style. The map of the city's
// streets goes in boat mode, whose route line leads over the water; where the mode is played on
// the island every map picture shows the island.
void minimap(engine::Scene& s, const prefab::PlayerRig& player, ChangePlayerMode& cpm) {
    auto& minimap = s.createObject("Minimap").addComponent<engine::Minimap>();
    minimap.setTarget(*player.character);
    cpm.map = &minimap;
    prefab::styleInterface(s, &minimap);
    const bool island = playsOnIsland(GameManager::Instance().currentMode);
    for (engine::GameObject* root : s.rootObjects()) {
        for (auto* picture : root->getComponentsInChildren<engine::MinimapPicture>(true)) {
            if (island) prefab::islandMinimap(*picture);
            if (engine::Transform* holder = picture->transform().parent())
                holder->gameObject().addComponent<CityMapScript>();
        }
    }
}

}  // namespace

void applyGraphicsQuality(engine::World& world) {
    namespace settings = pref::settings;
    const int chosen = world.service<engine::PreferenceStore>().getInt(
        settings::graphicsQuality.name, settings::graphicsQuality.defaultValue);
    // The clamp comes before the cast, so a stored number outside the known levels never reaches
    // the enum. The cast relies on the setting's numbers matching the order of the RenderQuality
    // values.
    const int level = std::clamp(chosen, settings::kQualityLow, settings::kQualityHigh);
    world.service<engine::RenderSettings>().setQuality(static_cast<engine::RenderQuality>(level));
}

void buildGameplayScene(engine::Scene& s, const GameContent& content) {
    applyGraphicsQuality(s.world());
    engine::GameObject& cityRoot = environment(s);
    const LevelController controller = levelController(s);
    LevelManager& lm = controller.lm;
    const prefab::Hud h = prefab::hud(s, lm, controller.cpm);
    const prefab::PlayerRig player = playerAndWeapons(s, content, h, lm);
    wireLevelController(lm, h, player);
    fitHudToMode(h);
    wireControls(h, player, controller.cpm);
    vehicleCameras(s, lm);

    // The vehicle pools of the three vehicle modes, each wearing its garage paint.
    const ShopTable& shop = content.shop;
    const auto& prefs = s.world().service<engine::PreferenceStore>();
    auto paints = [&](int mode, const char* prefix, engine::Color unpainted) {
        return itemsFor(prefs, gameMode(mode), shop,
                        {prefix, kVehiclesPerMode, kTexturesPerVehicle, unpainted});
    };
    const Items bikeItems = paints(kBikeMode, "Bike", kPoliceBlue);
    const Items boatItems = paints(kBoatMode, "Boat", kPoliceBlue);
    const Items dogItems = paints(kDogMode, "Dog", kDogCoat);
    const Items jeepItems = paints(kJeepMode, "Jeep", engine::Color::white());
    const Items heliItems = paints(kHeliMode, "Heli", engine::Color::white());
    vehiclePools(s, controller, h, {bikeItems, boatItems, dogItems, jeepItems, heliItems});

    sounds(s, lm);
    levels(s, lm, content);
    streetTraffic(s, controller.cpm, cityRoot);
    prefab::pedestrians(s, cityRoot, content);
    checkPointMarkers(s, lm);
    lm.pathLineDrawer = &prefab::routeLine(s, *player.rig);
    prefab::objectiveArrow(s, *player.rig, *player.character, lm);
    minimap(s, player, controller.cpm);
    // Last, so the mesh covers the geometry the level starts with.
    prefab::navigation(s);
}

}  // namespace patrol
