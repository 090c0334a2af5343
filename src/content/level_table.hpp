#pragma once
// The level tables of a mode, read from content/levels/modeN.json: where each level spawns the
// player, its time limit, intro and mission steps. The loader checks everything before it hands
// anything out: a bad value stops the load with the file, the entry and the field.
#include <optional>
#include <string>
#include <vector>

#include "platform/math/vector3.hpp"

namespace patrol {

struct PageDescription {
    std::string name;
    std::string text;
    /// The text for a player on the keyboard, where it differs (it names the keys, not the pads).
    std::string keys = {};
};

/// A car that drives a route of way-points.
struct RouteDescription {
    std::vector<engine::Vector3> points;
    float speed = 10.0f;
};

/// The escorted bus: its route, and how far behind it (and for how long) the escort may fall
/// before the bus is lost and the level with it.
struct EscortDescription : RouteDescription {
    float leash = 45.0f;
    float leashTime = 8.0f;
};

/// The gang's helicopter: where it waits, how high over the player it flies, how close it comes
/// before it holds there and fires, and what it takes to shoot it down.
struct HelicopterDescription {
    engine::Vector3 position;
    float height = 14.0f;
    float distance = 30.0f;
    float health = 200.0f;
};

/// A ladder up a wall to a roof: its foot against the wall, facing out (the way a climber looks
/// back from it), and the height of the roof it leads to.
struct LadderDescription {
    engine::Vector3 foot;
    float yaw = 0.0f;
    float height = 0.0f;
};

struct StepDescription {
    /// Stop: gang cars to pull over (or shoot to a stop), each a kill of the step.
    enum class Kind { Checkpoints, Kills, Chase, Race, Stop };
    /// Who stands at the kill points: simple gunmen, tactical soldiers (a squad, with cover) or
    /// practice targets that do not shoot back.
    enum class Enemy { Gunman, Soldier, Target };
    Kind kind = Kind::Checkpoints;
    std::vector<PageDescription> pages;
    std::vector<engine::Vector3> points;              // checkpoints in order, or kill targets
    bool onFoot = false;                              // checkpoints reached on foot
    bool policeStation = false;                       // checkpoints stay in place after use
    std::optional<LadderDescription> ladder;          // up to the roof the checkpoints stand on
    float targetHealth = 100.0f;                      // kill targets
    Enemy enemy = Enemy::Gunman;                      // kill targets and gangs
    std::vector<engine::Vector3> cover;               // cover points of tactical soldiers
    std::optional<RouteDescription> target;           // the chased car
    std::optional<engine::Vector3> destination;       // a place to reach instead of a car
    float distance = 20.0f;                           // chase trigger distance
    std::vector<engine::Vector3> gang;                // released at the end of a chase
    std::vector<engine::Vector3> gates;               // chase gates along the chased car's route
    std::optional<engine::Vector3> finish;            // race finish line
    std::optional<RouteDescription> enemyCar;         // the racing enemy car
    std::vector<RouteDescription> gangCars;           // a stop step's cars, on their getaway routes
    std::optional<HelicopterDescription> helicopter;  // hunts the player through a stop step
};

/// A round trigger volume on the ground: a free-mode mission zone, an endless start spot.
struct ZoneDescription {
    engine::Vector3 position;
    float radius = 4.0f;
};

struct FreeMissionDescription;

/// Free roaming (free mode): missions started from zones and offered by phone calls.
struct FreeRoamDescription {
    int waitTime = 10;  // seconds from closing the notice to a call
    std::vector<FreeMissionDescription> missions;
};

/// One endless mission: its briefing, checklist, objectives to reach and the car to catch.
struct EndlessMissionDescription {
    std::string briefing;
    std::vector<std::string> details;     // the checklist: siren, chase, objectives
    std::vector<engine::Vector3> points;  // the objectives, reached on foot or riding
    std::optional<engine::Vector3> chaseCar;
    float chaseYaw = 0.0f;
    float chaseDistance = 12.0f;
};

/// The endless missions' area: its start spots and the cycling list of missions.
struct EndlessDescription {
    std::vector<ZoneDescription> spots;
    std::vector<EndlessMissionDescription> missions;
};

struct LevelDescription {
    std::string name;
    engine::Vector3 spawnPosition;
    float spawnYaw = 0.0f;
    int objective = 1;
    float timeLimit = 0.0f;  // 0: not timed
    float cutsceneTime = 5.0f;
    float cutsceneSpeed = 1.0f;  // playback speed of the cut-scene's timeline
    bool cutScene = false;
    bool mergedCutScene = false;
    bool onlyChase = false;
    std::optional<EscortDescription> bus;
    engine::Vector3 playerTarget;
    std::vector<StepDescription> steps;
    std::optional<FreeRoamDescription> freeRoam;  // an area with missions instead of steps
    std::optional<EndlessDescription> endless;
    bool isTimeBased() const { return timeLimit > 0.0f; }
};

/// A free-mode mission: a level's content without a spawn, started from its zone, by a call, or both.
struct FreeMissionDescription {
    LevelDescription level;
    std::optional<ZoneDescription> zone;
    bool call = false;
};

struct ModeTable {
    int mode = 1;
    std::vector<LevelDescription> levels;
};

struct ModeTableLoad {
    std::optional<ModeTable> table;
    std::string error;
};

/// Parses and checks a mode table; `source` names the file in messages.
ModeTableLoad parseModeTable(const std::string& source, const std::string& json);
ModeTableLoad loadModeTable(const std::string& path);

}  // namespace patrol
