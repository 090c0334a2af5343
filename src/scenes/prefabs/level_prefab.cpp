#include "scenes/prefabs/level_prefab.hpp"

#include <cmath>

#include "combat/set_auto_aim.hpp"
#include "content/model_table.hpp"
#include "enemies/check_enemy_car_cross_trigger.hpp"
#include "missions/check_distance.hpp"
#include "missions/check_point.hpp"
#include "missions/check_point_overhead.hpp"
#include "missions/escort_watch.hpp"
#include "missions/kill_target.hpp"
#include "missions/levels_script.hpp"
#include "missions/step_vehicles.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/cut_scene_prefab.hpp"
#include "scenes/prefabs/enemy_prefabs.hpp"
#include "scenes/prefabs/ladder_prefab.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/marker_prefabs.hpp"
#include "scenes/prefabs/pier_prefab.hpp"
#include "scenes/prefabs/power_up_prefab.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "session/game_mode.hpp"

namespace patrol::prefab {

namespace {

const engine::Color kStripColour{1.0f, 0.8f, 0.1f, 1.0f};  // a checkpoint's strip on the street

std::vector<Instructions> pagesOf(const StepDescription& step) {
    std::vector<Instructions> pages;
    for (const auto& p : step.pages) pages.push_back({p.name, p.text, p.keys});
    return pages;
}

// How a checkpoint stands in the city: across the street it is on and as wide as it, so a pass
// anywhere on the street counts; at a junction over the whole crossing, so it counts from every
// side; off the street grid (the harbour) across the way it is reached from `from`.
struct Gate {
    float yaw;
    float width;  // across the way
    float depth;  // along the way
};

Gate gateAt(engine::Vector3 at, engine::Vector3 from) {
    using L = CityLayout;
    constexpr float kDepth = 4.0f;
    constexpr float kOpenWidth = 14.0f;
    const float half = L::kStreetWidth / 2.0f;
    const auto onStreetLine = [&](float v) {
        return std::fabs(v - std::round(v / L::kBlockPitch) * L::kBlockPitch) < half;
    };
    const bool onGrid = std::fabs(at.x) <= L::kHalfExtent + half && std::fabs(at.z) <= L::kHalfExtent + half;
    const bool northSouth = onGrid && onStreetLine(at.x);  // a street along z
    const bool eastWest = onGrid && onStreetLine(at.z);    // a street along x
    if (northSouth && eastWest) return {0.0f, L::kStreetWidth, L::kStreetWidth};
    if (northSouth) return {0.0f, L::kStreetWidth, kDepth};
    if (eastWest) return {90.0f, L::kStreetWidth, kDepth};
    const engine::Vector3 way = at - from;
    const float yaw = way.x == 0.0f && way.z == 0.0f ? 0.0f : std::atan2(way.x, way.z) * 57.2957795f;
    return {yaw, kOpenWidth, kDepth};
}

// The last point of a checkpoint step: where the player is when it is done.
engine::Vector3 finish(const StepDescription& step, const std::vector<engine::Vector3>& points) {
    return step.finish ? *step.finish : points.back();
}

// What a checkpoint of the helicopter hangs in: a ring across the way it is flown from, as big
// as its trigger; the rotor (10 m) passes with room on each side.
constexpr float kRingOpening = 20.0f;
constexpr float kRingDepth = 4.0f;
// Over the top of a ground checkpoint's trigger, up to the helicopter's ceiling: passing there
// is passing too high, and the player is told so.
constexpr float kGateHeight = 6.0f;
constexpr float kSkyHeight = 90.0f;

float yawFrom(engine::Vector3 from, engine::Vector3 at) {
    const engine::Vector3 way = at - from;
    return way.x == 0.0f && way.z == 0.0f ? 0.0f : std::atan2(way.x, way.z) * 57.2957795f;
}

// The checkpoint's sparkles, switched off with the trigger of a police-station point.
engine::GameObject& sparkles(engine::Scene& s, engine::GameObject& o) {
    auto& particle = s.createObject("Particle", &o);
    particle.addComponent<engine::ParticleSystem>();
    return particle;
}

CheckPoint& checkpointRole(engine::GameObject& o, engine::GameObject& particle, const StepDescription& step,
                           bool finishLine) {
    auto& cp = o.addComponent<CheckPoint>();
    cp.Partical = &particle;
    cp.isFPSPoint = step.onFoot;
    cp.isPoliceStationPoint = step.policeStation;
    if (finishLine) o.setTag("LastCheckPoint");
    o.addComponent<engine::MinimapItem>();
    return cp;
}

// A ring in the air, centred on `at`, facing the way from `from`.
engine::GameObject& airRing(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                            engine::Vector3 at, engine::Vector3 from, const StepDescription& step,
                            bool finishLine) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kTrigger);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, yawFrom(from, at), 0});
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.setTrigger(true);
    trigger.setSize({kRingOpening, kRingOpening, kRingDepth});
    engine::GameObject& particle = sparkles(s, o);
    auto& ring = s.createObject("Ring", &particle);
    auto& look = ring.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder, nullptr);
    look.model = "checkpoint_ring";
    look.castShadows = false;
    if (auto* glitter = particle.getComponent<engine::ParticleSystem>()) {
        glitter->startColor = {1.0f, 0.86f, 0.35f, 0.9f};
        glitter->startSpeed = 2.0f;
        glitter->startLifetime = 1.2f;
        glitter->startSize = 0.6f;
        glitter->spreadAngle = 180.0f;
        glitter->emissionRate = 10.0f;
    }
    checkpointRole(o, particle, step, finishLine);
    return o;
}

engine::GameObject& checkpoint(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                               engine::Vector3 at, engine::Vector3 from, const StepDescription& step,
                               bool finishLine, engine::GameObject* notice) {
    const Gate gate = gateAt(at, from);
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kTrigger);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, gate.yaw, 0});
    auto& trigger = o.addComponent<engine::BoxCollider>();
    trigger.setTrigger(true);
    trigger.setSize({gate.width, kGateHeight, gate.depth});
    trigger.setCenter({0, kGateHeight / 2.0f, 0});
    engine::GameObject& particle = sparkles(s, o);
    // A strip across the street shows where the checkpoint is; the finish line is chequered.
    groundMarker(s, particle, engine::PrimitiveType::Cube, gate.width, gate.depth,
                 finishLine ? paintOf("FinishLine", engine::Color::white())
                            : paintOf("CheckPointStrip", kStripColour));
    checkpointRole(o, particle, step, finishLine);
    dressCheckpoint(o, particle, finishLine);
    if (notice != nullptr) {
        auto& above = s.createObject("Overhead", &o);
        above.setLayer(layers::kTrigger);
        auto& sky = above.addComponent<engine::BoxCollider>();
        sky.setTrigger(true);
        sky.setSize({gate.width, kSkyHeight - kGateHeight, gate.depth});
        sky.setCenter({0, (kGateHeight + kSkyHeight) / 2.0f, 0});
        above.addComponent<CheckPointOverhead>().notice = notice;
    }
    return o;
}

// The helicopter levels' notice, over the HUD: why a checkpoint flown over did not count.
engine::GameObject& overheadNotice(engine::Scene& s, engine::GameObject& root) {
    auto& canvas = s.createObject("CheckPointNotice", &root);
    canvas.addComponent<engine::Canvas>().sortingOrder = 6;
    auto& plate = uiRect(s, "Plate", canvas, {0, 260}, {980, 90});
    plate.addComponent<engine::Image>().color = {0.063f, 0.094f, 0.125f, 0.75f};  // #101820 at 75 %
    engine::Text& text = uiLabel(s, "Text", plate, {0, 0}, "");
    text.fontSize = 36;
    text.transform().gameObject().getComponent<engine::RectTransform>()->sizeDelta = {960, 80};
    canvas.setActive(false);
    return canvas;
}

// A chase gate across the chased car's way: the car opens it by driving through, which shows its
// checkpoint; the player taking the checkpoint arms the gate again.
engine::GameObject& chaseGate(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                              engine::Vector3 at, engine::Vector3 from) {
    const Gate gate = gateAt(at, from);
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kTrigger);
    o.transform().setPosition(at);
    o.transform().setEulerAngles({0, gate.yaw, 0});
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({gate.width, 6, gate.depth});
    box.setCenter({0, 3, 0});
    o.addComponent<CheckEnemyCarCrossTrigger>().isChild = false;
    auto& cp = s.createObject("GateCheckPoint", &o);
    cp.setLayer(layers::kTrigger);
    auto& cpBox = cp.addComponent<engine::BoxCollider>();
    cpBox.setTrigger(true);
    cpBox.setSize({gate.width, 6, gate.depth});
    cpBox.setCenter({0, 3, 0});
    cp.addComponent<CheckEnemyCarCrossTrigger>().isChild = true;
    groundMarker(s, cp, engine::PrimitiveType::Cube, gate.width, gate.depth,
                 paintOf("CheckPointStrip", kStripColour));
    cp.addComponent<engine::MinimapItem>();
    cp.setActive(false);  // shown once the chased car has driven through the gate
    return o;
}

// A car driven by the package's AI along a route.
engine::GameObject& routeCar(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                             const RouteDescription& r, bool driving) {
    const engine::Vector3 from = r.points.front();
    const engine::Vector3 dir = r.points[1] - from;
    const float yaw = std::atan2(dir.x, dir.z) * 57.2957795f;
    auto& o = car(s, name, &parent, from + engine::Vector3{0, 0.2f, 0}, yaw);
    // Wheels and all: the boat levels' route boats ride the harbour's surface on this layer.
    o.setLayer(layers::kEnemy);
    for (engine::Transform* part : o.transform().children()) part->gameObject().setLayer(layers::kEnemy);
    auto& ai = o.addComponent<engine::carphysics::CarAIController>();
    ai.waypoints = r.points;
    ai.loop = false;
    ai.targetSpeed = r.speed * 3.6f;  // m/s in the tables, km/h in the package
    if (!driving) {
        ai.setEnabled(false);
        o.getComponent<engine::carphysics::CarController>()->setEnabled(false);
        o.getComponent<engine::Rigidbody>()->setKinematic(true);
    }
    o.addComponent<engine::MinimapItem>();
    dress(o, name == "Bus" ? Look::Bus : Look::GangCar);
    return o;
}

engine::GameObject& target(engine::Scene& s, const std::string& name, engine::GameObject& parent,
                           engine::Vector3 at, float health) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kEnemy);
    o.transform().setPosition(at + engine::Vector3{0, 1, 0});
    auto& capsule = o.addComponent<engine::CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(1.8f);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
    o.addComponent<KillTarget>().health = health;
    dress(o, Look::GangMember);
    o.addComponent<SetAutoAim>();
    o.addComponent<engine::MinimapItem>();
    return o;
}

// One enemy of a kill step or a gang, facing where the player comes from; soldiers join the
// step's squad.
engine::GameObject& enemy(engine::Scene& s, const std::string& name, engine::GameObject& step,
                          engine::Vector3 at, engine::Vector3 facing, const StepDescription& d) {
    const engine::Vector3 way = facing - at;
    const float yaw = way.x == 0.0f && way.z == 0.0f ? 0.0f : std::atan2(way.x, way.z) * 57.2957795f;
    switch (d.enemy) {
        case StepDescription::Enemy::Gunman: {
            auto& o = gunman(s, name, step, at, yaw, d.targetHealth);
            powerUpDrops(o);
            return o;
        }
        case StepDescription::Enemy::Soldier: {
            auto& o = tacticalSoldier(s, name, step, at, yaw, d.targetHealth, &step);
            powerUpDrops(o);
            return o;
        }
        case StepDescription::Enemy::Target:
            break;
    }
    return target(s, name, step, at, d.targetHealth);
}

// The squad of a step of soldiers, and their cover points beside the step (a step's children
// are its objectives).
void squadOf(engine::Scene& s, engine::GameObject& root, engine::GameObject& step, size_t k,
             const StepDescription& d) {
    if (d.enemy != StepDescription::Enemy::Soldier) return;
    addSquad(step);
    if (d.cover.empty()) return;
    auto& holder = s.createObject("Cover" + std::to_string(k + 1), &root);
    for (size_t i = 0; i < d.cover.size(); ++i) {
        coverPoint(s, "CoverPoint" + std::to_string(i + 1), holder, d.cover[i]);
    }
}

}  // namespace

Level_Data level(engine::Scene& s, engine::GameObject& parent, int mode, int number,
                 const LevelDescription& level) {
    const std::string id = "Mode" + std::to_string(mode) + "Level" + std::to_string(number);
    auto& root = s.createObject(id, &parent);
    root.setActive(false);
    auto& script = root.addComponent<LevelsScript>();
    script.isOnlyChase = level.onlyChase;
    script.mergedCutScene = level.mergedCutScene;
    script.CutsceneTime = level.cutsceneTime;

    auto& spawn = s.createObject("SpawnPoint", &root);
    spawn.transform().setPosition(level.spawnPosition);
    spawn.transform().setEulerAngles({0, level.spawnYaw, 0});
    auto& playerTarget = s.createObject("PlayerTarget", &root);
    playerTarget.transform().setPosition(level.playerTarget);
    script.playerTarget = &playerTarget.transform();

    if (level.bus) {
        auto& bus = routeCar(s, "Bus", root, *level.bus, false);
        bus.setActive(false);
        auto& watch = bus.addComponent<EscortWatch>();
        watch.leash = level.bus->leash;
        watch.leashTime = level.bus->leashTime;
        watch.step = 0;
        script.isBusLevel = true;
        script.bus = &bus.transform();
    }

    Level_Data data;
    if (level.cutScene) {
        auto& shot = introCutScene(s, root, spawn, level, mode == kBoatMode);
        script.cutScene = &shot;
        data.CutScene = &shot;
        data.CutSceneTime = level.cutsceneTime;
    }

    engine::GameObject* notice = nullptr;            // built with the first ground checkpoint of a heli level
    engine::Vector3 cameFrom = level.spawnPosition;  // where the player last was sent
    for (size_t k = 0; k < level.steps.size(); ++k) {
        const StepDescription& step = level.steps[k];
        // In boat mode a step played on foot out on the harbour stands on a jetty of its own.
        const auto standOnJetty = [&](std::vector<engine::Vector3> points, engine::Vector3 from) {
            if (mode != kBoatMode || points.empty() || !onHarbour(points.front())) return points;
            pier(s, "Jetty" + std::to_string(k + 1), root, points, from);
            for (engine::Vector3& p : points) p.y = kPierTop;
            return points;
        };
        auto& mission = s.createObject("Step" + std::to_string(k + 1), &root);
        // Without an intro the first step is live from the start; later ones wait their turn.
        mission.setActive(k == 0 && !level.cutScene);
        // A step's car waits parked until its step's pages are read: a rival always (the race
        // starts with the player), a getaway car of a later step. One outside the step's object
        // waits hidden too; one inside it (the chased car of a pure chase) shows with its step.
        // A getaway car of the first step is already on the run when the level opens.
        const bool later = k > 0;
        auto stepCar = [&](const std::string& name, engine::GameObject& holder, const RouteDescription& r,
                           bool rival) -> engine::GameObject& {
            const bool waits = later || rival;
            auto& car = routeCar(s, name, holder, r, !waits);
            if (waits) {
                if (&holder != &mission) car.setActive(false);
                auto* starter = mission.getComponent<StepVehicles>();
                if (starter == nullptr) starter = &mission.addComponent<StepVehicles>();
                starter->vehicles.emplace_back(&car);
            }
            return car;
        };
        switch (step.kind) {
            case StepDescription::Kind::Checkpoints:
            case StepDescription::Kind::Race: {
                const std::vector<engine::Vector3> points =
                    step.onFoot ? standOnJetty(step.points, cameFrom) : step.points;
                const size_t total = points.size() + (step.finish ? 1 : 0);
                // Up a ladder the first checkpoint lies across the way from its top.
                engine::Vector3 from = step.ladder ? step.ladder->foot : level.spawnPosition;
                for (size_t i = 0; i < total; ++i) {
                    const bool finish = step.finish && i + 1 == total;
                    const engine::Vector3 at = finish ? *step.finish : points[i];
                    const std::string name = "CheckPoint" + std::to_string(i + 1);
                    // The helicopter flies through rings where the table hangs a checkpoint in
                    // the air; one on the ground tells a pilot passing over it why it missed.
                    const bool inTheAir = mode == kHeliMode && !step.onFoot && at.y > kAirCheckpointHeight;
                    if (mode == kHeliMode && !inTheAir && notice == nullptr)
                        notice = &overheadNotice(s, root);
                    auto& cp = inTheAir ? airRing(s, name, mission, at, from, step, finish)
                                        : checkpoint(s, name, mission, at, from, step, finish,
                                                     mode == kHeliMode ? notice : nullptr);
                    // The chain shows one checkpoint at a time; a finish line stands from the start,
                    // so the rival is counted whenever it gets there.
                    cp.setActive(i == 0 || finish);
                    from = at;
                }
                // A ladder is part of the building, outside the level: a step's children are its
                // objectives, and a free-mode mission's content goes when it is done, with the
                // player still on the roof.
                if (step.ladder)
                    ladder(s, root.name() + "Ladder" + std::to_string(k + 1), parent, step.ladder->foot,
                           step.ladder->yaw, step.ladder->height);
                if (step.enemyCar) stepCar("Racer", root, *step.enemyCar, true);
                if (total > 0) cameFrom = finish(step, points);
                break;
            }
            case StepDescription::Kind::Kills: {
                squadOf(s, root, mission, k, step);
                const std::vector<engine::Vector3> points = standOnJetty(step.points, cameFrom);
                for (size_t i = 0; i < points.size(); ++i) {
                    enemy(s, "Target" + std::to_string(i + 1), mission, points[i], level.spawnPosition, step);
                }
                squadMembers(mission);
                break;
            }
            case StepDescription::Kind::Stop: {
                // Each gang car is one of the step's kills. The helicopter is not: it hunts the
                // player while the step is on, from outside the step's object.
                for (size_t i = 0; i < step.gangCars.size(); ++i) {
                    gangCar(s, "GangCar" + std::to_string(i + 1), mission, step.gangCars[i],
                            step.targetHealth, step.distance);
                }
                if (step.helicopter)
                    gangHelicopter(s, "GangHelicopter" + std::to_string(k + 1), root, *step.helicopter,
                                   &mission);
                cameFrom = step.gangCars.back().points.back();
                break;
            }
            case StepDescription::Kind::Chase: {
                engine::GameObject* chased = nullptr;
                engine::GameObject* gang = nullptr;
                if (!step.gang.empty()) {
                    // The gang is the step: its members are the kills that end it, hidden until
                    // the chase is over.
                    gang = &mission;
                    squadOf(s, root, mission, k, step);
                    const engine::Vector3 facing =
                        step.target ? step.target->points.back() : *step.destination;
                    const std::vector<engine::Vector3> gangAt = standOnJetty(step.gang, facing);
                    for (size_t i = 0; i < gangAt.size(); ++i) {
                        enemy(s, "Gangster" + std::to_string(i + 1), mission, gangAt[i], facing, step)
                            .setActive(false);
                    }
                    squadMembers(mission);
                }
                engine::GameObject& holder = gang ? root : mission;
                if (step.target) {
                    chased = &stepCar("Getaway", holder, *step.target, false);
                } else {
                    chased = &s.createObject("Destination", &holder);
                    chased->transform().setPosition(*step.destination);
                    chased->addComponent<engine::MinimapItem>();
                }
                auto& trigger = chased->addComponent<CheckDistance>();
                trigger.Dis = step.distance;
                if (gang) trigger.Gangsters = gang;
                engine::Vector3 from = step.target ? step.target->points.front() : level.spawnPosition;
                for (size_t i = 0; i < step.gates.size(); ++i) {
                    chaseGate(s, "Gate" + std::to_string(i + 1), mission, step.gates[i], from);
                    from = step.gates[i];
                }
                cameFrom = step.target ? step.target->points.back() : *step.destination;
                break;
            }
        }
        script.missionsDetail.push_back({&mission, pagesOf(step)});
    }

    data.LevelObject = &root;
    data.SpawnPoint = &spawn.transform();
    data.Objective = level.objective;
    data.isTimeBased = level.isTimeBased();
    data.LevelTime = level.timeLimit;
    data.Instruction = level.name;
    return data;
}

Level_Data areaRoot(engine::Scene& s, engine::GameObject& parent, int mode, int number,
                    const LevelDescription& level) {
    const std::string id = "Mode" + std::to_string(mode) + "Level" + std::to_string(number);
    auto& root = s.createObject(id, &parent);
    root.setActive(false);
    auto& spawn = s.createObject("SpawnPoint", &root);
    spawn.transform().setPosition(level.spawnPosition);
    spawn.transform().setEulerAngles({0, level.spawnYaw, 0});
    Level_Data data;
    data.LevelObject = &root;
    data.SpawnPoint = &spawn.transform();
    data.Objective = 1;
    data.Instruction = level.name;
    return data;
}

}  // namespace patrol::prefab
