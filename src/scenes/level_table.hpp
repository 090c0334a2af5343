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

struct StepDescription {
    enum class Kind { Checkpoints, Kills, Chase, Race };
    Kind kind = Kind::Checkpoints;
    std::vector<PageDescription> pages;
    std::vector<engine::Vector3> points;         // checkpoints in order, or kill targets
    bool onFoot = false;                         // checkpoints reached on foot
    bool policeStation = false;                  // checkpoints stay in place after use
    float targetHealth = 100.0f;                 // kill targets
    std::optional<RouteDescription> target;      // the chased car
    std::optional<engine::Vector3> destination;  // a place to reach instead of a car
    float distance = 20.0f;                      // chase trigger distance
    std::vector<engine::Vector3> gang;           // released at the end of a chase
    std::optional<engine::Vector3> finish;       // race finish line
    std::optional<RouteDescription> enemyCar;    // the racing enemy car
};

struct LevelDescription {
    std::string name;
    engine::Vector3 spawnPosition;
    float spawnYaw = 0.0f;
    int objective = 1;
    float timeLimit = 0.0f;  // 0: not timed
    float cutsceneTime = 5.0f;
    bool cutScene = false;
    bool mergedCutScene = false;
    bool onlyChase = false;
    std::optional<EscortDescription> bus;
    engine::Vector3 playerTarget;
    std::vector<StepDescription> steps;
    bool isTimeBased() const { return timeLimit > 0.0f; }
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
