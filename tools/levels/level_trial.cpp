#include "level_trial.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "autopilot.hpp"
#include "enemies/enemy_ai.hpp"
#include "enemies/gang_car.hpp"
#include "free_mode_pilot.hpp"
#include "ladder_route.hpp"
#include "level_world.hpp"
#include "missions/check_distance.hpp"
#include "missions/check_point.hpp"
#include "missions/game_play_item_unlocked.hpp"
#include "missions/kill_target.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/button.hpp"
#include "scenes/prefabs/pier_prefab.hpp"
#include "session/game_manager.hpp"

namespace patrol::levels {

using engine::Vector3;

namespace {

constexpr float kOnMeshReach = 4.0f;      // metres from a point to the mesh under it
constexpr float kMovedAtLeast = 2.0f;     // metres a rival must drive to count as moving
constexpr float kMoveWindow = 6.0f;       // seconds after the intro in which it must
constexpr float kMinimumMargin = 0.10f;   // of a time limit, left at the win
constexpr float kResultWait = 8.0f;       // seconds from the win to the victory panel, at most
constexpr float kSceneChangeWait = 4.0f;  // seconds from Next to the next scene, at most
constexpr float kStuckOnUnsupported = 3.0f;

std::string where(const Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

int walkMask() {
    return engine::NavAreas::kAllAreas & ~engine::NavAreas::maskOf(engine::NavAreas::kWater);
}
int vehicleMask(int mode) {
    return mode == kBoatMode ? engine::NavAreas::maskOf(engine::NavAreas::kWater) : walkMask();
}

// The level being played in `w`: its content root and its entry.
const Level_Data* levelData(int level) {
    LevelManager* lm = LevelManager::Instance();
    if (lm == nullptr || level < 1 || static_cast<size_t>(level) > lm->levels().size()) return nullptr;
    return &lm->levels()[static_cast<size_t>(level - 1)];
}

// The rivals and chased cars of a level, and how far each has driven from where it first
// showed up.
class CarWatch {
public:
    explicit CarWatch(engine::GameObject& root) {
        const LevelsScript* script = root.getComponent<LevelsScript>();
        const engine::Transform* bus = script != nullptr ? script->bus.get() : nullptr;
        for (auto* ai : root.getComponentsInChildren<engine::carphysics::CarAIController>(true)) {
            if (bus != nullptr && &ai->transform() == bus) continue;
            // A gang car waits parked for the player to come near: still, for one who does nothing.
            if (ai->gameObject().getComponent<GangCar>() != nullptr) continue;
            cars_.push_back({&ai->gameObject(), ai->gameObject().path(), {}, -1.0, 0.0f});
        }
    }
    void sample(double now) {
        for (Car& c : cars_) {
            engine::GameObject* o = c.object.get();
            if (o == nullptr || !o->activeInHierarchy()) continue;
            if (c.since < 0.0) {
                c.since = now;
                c.start = o->transform().position();
            }
            c.farthest = std::max(c.farthest, Vector3::distance(c.start, o->transform().position()));
        }
        last_ = now;
    }
    /// Cars that were watched long enough and did not move, by path.
    std::vector<std::string> still(float window) const {
        std::vector<std::string> out;
        for (const Car& c : cars_)
            if (c.since >= 0.0 && last_ - c.since >= window && c.farthest < kMovedAtLeast)
                out.push_back(c.path);
        return out;
    }
    /// Cars that were never watched for `window` seconds (to be judged by another run).
    bool judged(const std::string& path, float window) const {
        for (const Car& c : cars_)
            if (c.path == path)
                return c.since >= 0.0 && (last_ - c.since >= window || c.farthest >= kMovedAtLeast);
        return false;
    }
    std::vector<std::string> paths() const {
        std::vector<std::string> out;
        for (const Car& c : cars_) out.push_back(c.path);
        return out;
    }
    bool moved(const std::string& path) const {
        for (const Car& c : cars_)
            if (c.path == path) return c.farthest >= kMovedAtLeast;
        return false;
    }

private:
    struct Car {
        engine::Ref<engine::GameObject> object;
        std::string path;
        Vector3 start;
        double since;
        float farthest;
    };
    std::vector<Car> cars_;
    double last_ = 0.0;
};

// True when a step of the level races a rival to a finish line.
bool hasRival(engine::GameObject& root) {
    for (CheckPoint* cp : root.getComponentsInChildren<CheckPoint>(true))
        if (cp->gameObject().compareTag(CheckPoint::kFinishLineTag)) return true;
    return false;
}

// The targets, gunmen and soldiers a step must kill, at the object that carries their health.
std::vector<const engine::GameObject*> killTargetsOf(engine::GameObject& root) {
    std::vector<const engine::GameObject*> out;
    for (const KillTarget* t : root.getComponentsInChildren<KillTarget>(true))
        out.push_back(&t->gameObject());
    for (const EnemyAi* e : root.getComponentsInChildren<EnemyAi>(true)) out.push_back(&e->gameObject());
    for (const auto* h : root.getComponentsInChildren<engine::enemyai::SoldierHealth>(true))
        out.push_back(&h->gameObject());
    return out;
}

// A boat level's step on foot: on a jetty whose berth the boat reaches by water from the spawn,
// and walked to on the mesh from the jetty's landing, where the officer steps off the boat (a
// step on the quay is walked to from wherever the boat puts in).
void checkFromJetty(const engine::GameObject& o, const engine::NavMeshHit& at, engine::GameObject& root,
                    const std::optional<engine::NavMeshHit>& spawn, std::vector<std::string>& failures) {
    auto* mesh = engine::World::current().findService<engine::NavMesh>();
    const Vector3 p = o.transform().position();
    const engine::GameObject* jetty = nullptr;
    for (engine::Transform* child : root.transform().children()) {
        const engine::GameObject& j = child->gameObject();
        const auto* deck = j.getComponent<engine::BoxCollider>();
        if (deck == nullptr || j.name().rfind("Jetty", 0) != 0) continue;
        const Vector3 c = j.transform().position();
        const Vector3 half = deck->size() * 0.5f;
        if (std::fabs(p.x - c.x) <= half.x && std::fabs(p.z - c.z) <= half.z) jetty = &j;
    }
    if (jetty == nullptr) {
        if (prefab::onHarbour(p))
            failures.push_back(o.path() + " at " + where(p) + " stands on open water, on no jetty");
        return;
    }
    const engine::Transform* berth = jetty->transform().find("Berth");
    const engine::Transform* landing = jetty->transform().find("Landing");
    if (berth == nullptr || landing == nullptr) {
        failures.push_back(jetty->path() + " has no berth or landing");
        return;
    }
    const int water = engine::NavAreas::maskOf(engine::NavAreas::kWater);
    const auto byWater = mesh->samplePosition(berth->position(), kOnMeshReach, water);
    if (!byWater || !spawn ||
        mesh->calculatePath(spawn->position, byWater->position, water).status !=
            engine::NavMeshPathStatus::Complete) {
        const std::string why = "the berth of " + jetty->path() + " at " + where(berth->position()) +
                                " cannot be reached by water from the spawn";
        // Said once for the jetty, however many stand on it.
        if (std::find(failures.begin(), failures.end(), why) == failures.end()) failures.push_back(why);
    }
    const auto ashore = mesh->samplePosition(landing->position(), kOnMeshReach, walkMask());
    if (!ashore || mesh->calculatePath(ashore->position, at.position, walkMask()).status !=
                       engine::NavMeshPathStatus::Complete)
        failures.push_back(o.path() + " at " + where(p) + " cannot be walked to from the landing of " +
                           jetty->path());
}

// Every spawn, checkpoint, destination and kill target on the mesh, and reachable from the spawn.
void checkLayout(const Level_Data& data, int mode, std::vector<std::string>& failures) {
    auto* mesh = engine::World::current().findService<engine::NavMesh>();
    if (mesh == nullptr || !mesh->isBuilt()) {
        failures.push_back("the level has no navigation mesh");
        return;
    }
    const Vector3 spawn = data.SpawnPoint ? data.SpawnPoint->position() : Vector3{};
    const auto from = mesh->samplePosition(spawn, kOnMeshReach, vehicleMask(mode));
    if (!from) failures.push_back("the spawn at " + where(spawn) + " is off the navigation mesh");
    engine::GameObject* root = data.LevelObject.get();
    if (root == nullptr) return;
    const std::vector<LadderSpot> ladders = laddersOf(engine::World::current());
    auto check = [&](const engine::GameObject& o, bool onFoot, bool anyArea = false) {
        Vector3 p = o.transform().position();
        // A point on a roof is walked to up the roof's ladder: its foot must be on the mesh and
        // reachable, the roof off it.
        if (onFoot) {
            if (const std::optional<LadderSpot> ladder = ladderToRoof(ladders, p)) {
                p = ladder->approach();
            } else if (p.y > 2.0f && mode != kHeliMode) {
                failures.push_back(o.path() + " at " + where(p) +
                                   " stands on a roof with no ladder up to it");
                return;
            }
        }
        // On foot in boat mode the way starts on the water: only the mesh under the point counts.
        // The helicopter's checkpoints hang in the air: the city under them counts, and it
        // flies over whatever stands between.
        const bool flying = mode == kHeliMode && !onFoot;
        const int mask = anyArea  ? engine::NavAreas::kAllAreas
                         : onFoot ? walkMask()
                         : flying ? engine::NavAreas::kAllAreas
                                  : vehicleMask(mode);
        const Vector3 ground = flying ? Vector3{p.x, 0.0f, p.z} : p;
        const auto at =
            mesh->samplePosition(ground, flying ? kOnMeshReach + std::fabs(p.y) : kOnMeshReach, mask);
        if (!at) {
            failures.push_back(
                o.path() + " at " + where(p) +
                (flying ? " is over no ground of the navigation mesh" : " is off the navigation mesh"));
            return;
        }
        if (onFoot && mode == kBoatMode) {
            checkFromJetty(o, *at, *root, from, failures);
            return;
        }
        if (!from || flying) return;
        const engine::NavMeshPath path = mesh->calculatePath(from->position, at->position, mask);
        if (path.status != engine::NavMeshPathStatus::Complete)
            failures.push_back(o.path() + " at " + where(p) + " cannot be reached from the spawn");
    };
    for (CheckPoint* cp : root->getComponentsInChildren<CheckPoint>(true))
        check(cp->gameObject(), cp->isFPSPoint);
    for (CheckDistance* cd : root->getComponentsInChildren<CheckDistance>(true)) {
        if (cd->gameObject().getComponent<engine::carphysics::CarAIController>() == nullptr)
            check(cd->gameObject(), false);
    }
    // Whoever must be shot stands where a player on foot can get to, not inside a block; in boat
    // mode on a jetty the boat comes up to (or on the quay).
    for (const engine::GameObject* enemy : killTargetsOf(*root)) check(*enemy, true);
}

struct Run {
    bool won = false;
    bool lost = false;
    float time = 0.0f;
    float left = 0.0f;
    std::string reason;
    double simulated = 0.0;
    std::string next;
    bool nextMissing = false;
};

void traceLine(double now, const Autopilot& pilot) {
    LevelManager* lm = LevelManager::Instance();
    const LevelsScript* script = LevelsScript::Instance();
    std::string at;
    if (lm != nullptr && lm->PlayerMain) at = where(lm->PlayerMain->transform().position());
    std::string bus;
    if (script != nullptr && script->bus) bus = " bus " + where(script->bus->position());
    std::fprintf(stderr, "%6.1f step %d %s %s%s %s\n", now,
                 script != nullptr ? script->currentMission + 1 : 0,
                 lm != nullptr && lm->IsEqipedMode ? "foot" : "ride", at.c_str(), bus.c_str(),
                 pilot.objective().c_str());
}

bool levelWon() {
    LevelManager* lm = LevelManager::Instance();
    return lm != nullptr && lm->Objectives <= 0 && !GameManager::Instance().isLost();
}

}  // namespace

TrialResult runTrial(const Catalog& catalog, const TrialOptions& options, int mode, int level) {
    TrialResult r;
    r.mode = mode;
    r.level = level;
    const CatalogLevel* entry = catalog.find(mode, level);
    if (entry == nullptr) {
        r.reason = "mode " + std::to_string(mode) + " has no level " + std::to_string(level);
        return r;
    }
    r.kinds = entry->kinds;
    if (!entry->loadError.empty()) {
        r.reason = rowReasonForLoadError(entry->loadError);
        return r;
    }
    if (mode == kFreeMode) {
        // Free mode has no level to win: its missions start from zones, phone calls and start
        // spots in the open city, and the row passes when they have all been played through.
        runFreeModeTrial(catalog, options, level, &checkLayout, r);
        return r;
    }
    const CatalogMode* modeEntry = catalog.findMode(mode);
    const int levelCount = static_cast<int>(modeEntry->table->levels.size());
    const LevelDescription& description = modeEntry->table->levels[static_cast<size_t>(level - 1)];
    r.limit = description.timeLimit;
    const float window = description.cutsceneTime + kMoveWindow;

    // 1. The layout, as the level is loaded, then 2. a player who does nothing, in that world.
    std::vector<std::string> idleStill;
    std::vector<std::string> idleUnjudged;
    bool rival = false;
    {
        LevelWorld w(catalog, options.contentDir, options.dataDir, mode, level);
        if (!w.error().empty()) {
            r.reason = w.error();
            return r;
        }
        const Level_Data* data = levelData(level);
        if (data == nullptr || !data->LevelObject) {
            r.reason = "the gameplay scene has no level " + std::to_string(level) + " of mode " +
                       std::to_string(mode);
            return r;
        }
        checkLayout(*data, mode, r.failures);
        rival = hasRival(*data->LevelObject);
        CarWatch cars(*data->LevelObject);
        // Long enough for the clock to run out, the rival to finish, or the bus to arrive.
        const float length = description.isTimeBased()  ? description.timeLimit + 3.0f
                             : rival || description.bus ? options.untimedCap
                                                        : window + 1.0f;
        bool won = false;
        bool lost = false;
        while (w.world().clock().time < length) {
            w.frame();
            cars.sample(w.world().clock().time);
            won = levelWon();
            lost = GameManager::Instance().isLost();
            if (won || lost) break;
        }
        r.simulated += w.world().clock().time;
        const float t = static_cast<float>(w.world().clock().time);
        char text[160];
        if (won) {
            std::snprintf(text, sizeof text, "won by doing nothing in %.1f s", static_cast<double>(t));
            // A timed level or a race must be earned; elsewhere it is worth a look, no more.
            (description.isTimeBased() || rival ? r.failures : r.notes).push_back(text);
        }
        if (rival && !lost) {
            std::snprintf(text, sizeof text, "a player who does nothing is not beaten by the rival in %.0f s",
                          static_cast<double>(t));
            r.failures.push_back(text);
        }
        idleStill = cars.still(window);
        for (const std::string& p : cars.paths())
            if (!cars.judged(p, window)) idleUnjudged.push_back(p);
    }

    // 3. The autopilot.
    {
        LevelWorld w(catalog, options.contentDir, options.dataDir, mode, level);
        engine::World& world = w.world();
        const Level_Data* data = levelData(level);
        CarWatch cars(*data->LevelObject);
        Autopilot pilot(world);
        const float cap = description.isTimeBased() ? description.timeLimit + 5.0f : options.untimedCap;
        double unsupportedSince = -1.0;
        std::string unsupported;
        // PC_LEVELS_TRACE=S: a line every S seconds (1 when S is no number) of what the autopilot
        // is after, to debug a level.
        const char* traceEvery = std::getenv("PC_LEVELS_TRACE");
        const bool trace = traceEvery != nullptr;
        const double interval = trace && std::atof(traceEvery) > 0.0 ? std::atof(traceEvery) : 1.0;
        double traced = -1.0;
        while (world.clock().time < cap) {
            pilot.update();
            w.frame();
            const double now = world.clock().time;
            cars.sample(now);
            if (trace && now - traced >= interval - 1e-6) {
                traced = now;
                traceLine(now, pilot);
            }
            if (levelWon() || GameManager::Instance().isLost()) break;
            if (!pilot.unsupported().empty()) {
                if (unsupportedSince < 0.0) unsupportedSince = now;
                if (now - unsupportedSince > kStuckOnUnsupported) {
                    unsupported = pilot.unsupported();
                    break;
                }
            } else {
                unsupportedSince = -1.0;
            }
        }
        LevelManager* lm = LevelManager::Instance();
        const LevelsScript* script = LevelsScript::Instance();
        const int step = script != nullptr ? script->currentMission : 0;
        std::string at;
        if (lm != nullptr && lm->PlayerMain) {
            const engine::Transform& p = lm->PlayerMain->transform();
            at = std::string(lm->IsEqipedMode ? ", on foot at " : ", riding at ") + where(p.position());
        }
        r.time = static_cast<float>(world.clock().time);
        r.left = lm != nullptr && description.isTimeBased() ? lm->LevelTime : 0.0f;
        if (levelWon()) {
            r.won = true;
        } else if (!unsupported.empty()) {
            const std::string kind = step >= 0 && static_cast<size_t>(step) < r.kinds.size()
                                         ? r.kinds[static_cast<size_t>(step)]
                                         : "?";
            r.reason = "unsupported step kind " + kind + ": " + unsupported;
        } else if (GameManager::Instance().isLost()) {
            r.lost = true;
            r.reason = std::string(description.isTimeBased() && lm != nullptr && lm->LevelTime <= 0.0f
                                       ? "lost: the time ran out"
                                       : "lost") +
                       " at step " + std::to_string(step + 1) + " (" + pilot.objective() + at + ")";
        } else {
            char text[64];
            std::snprintf(text, sizeof text, "not won after %.0f s", static_cast<double>(r.time));
            r.reason = std::string(text) + " at step " + std::to_string(step + 1) + " (" + pilot.objective() +
                       at + ")";
        }
        // The victory panel and its Next button, tapped as a player would.
        if (r.won) {
            const double until = world.clock().unscaledTime + kResultWait;
            engine::GameObject* next = nullptr;
            // Both are built with the level and only shown at its end: looked up once, not a
            // search through every object each frame.
            engine::Ref<engine::GameObject> panels;
            for (engine::GameObject* root : world.activeScene().rootObjects()) {
                if (root->name() == "Panels") {
                    panels = root;
                    break;
                }
            }
            const engine::Ref<GamePlayItemUnlocked> unlocked =
                world.findObjectOfType<GamePlayItemUnlocked>(true);
            while (world.clock().unscaledTime < until) {
                w.frame();
                const engine::GameObject* root = panels.get();
                engine::Transform* shown =
                    root != nullptr ? root->transform().find("LevelComplete/Next") : nullptr;
                next = shown != nullptr && shown->gameObject().activeInHierarchy() ? &shown->gameObject()
                                                                                   : nullptr;
                if (next != nullptr) break;
                // A level that unlocks something shows the new item first: "Not now" (or "OK")
                // goes on to the panel, as a player's tap would.
                GamePlayItemUnlocked* reveal = unlocked.get();
                if (reveal != nullptr && !reveal->gameObject().activeInHierarchy()) reveal = nullptr;
                if (reveal != nullptr) {
                    for (const auto* ref : {&reveal->notNowbtn, &reveal->okbtn}) {
                        engine::GameObject* b = ref->get();
                        auto* button = b != nullptr && b->activeInHierarchy()
                                           ? b->getComponent<engine::Button>()
                                           : nullptr;
                        if (button != nullptr && button->click()) break;
                    }
                }
            }
            engine::Button* button = next != nullptr ? next->getComponent<engine::Button>() : nullptr;
            if (button == nullptr || !button->click()) {
                r.failures.push_back("no victory panel with a Next button after the win");
            } else {
                const engine::Scene* before = &world.activeScene();
                const double by = world.clock().unscaledTime + kSceneChangeWait;
                while (world.clock().unscaledTime < by && &world.activeScene() == before) w.frame();
                const int scene = world.activeScene().buildIndex();
                const int to = GameManager::Instance().CurrentLevel;
                if (&world.activeScene() == before) {
                    r.failures.push_back("Next did not leave the level");
                } else if (scene == 1) {
                    r.next = "menu";
                } else if (scene == 2) {
                    r.next = "level " + std::to_string(to);
                    if (to < 1 || to > levelCount)
                        r.failures.push_back("Next leads to level " + std::to_string(to) + ", which mode " +
                                             std::to_string(mode) + " does not have");
                } else {
                    r.failures.push_back("Next leads to scene " + std::to_string(scene));
                }
            }
        }
        r.simulated += world.clock().time;
        for (const std::string& p : idleStill) r.failures.push_back(p + " does not move from its start");
        for (const std::string& p : idleUnjudged) {
            if (cars.judged(p, window) && !cars.moved(p))
                r.failures.push_back(p + " does not move from its start");
        }
    }
    // A level the autopilot did not win still has a Next: after levels 5, 10, 15 and 20 it leads
    // to the menu, after the others to the following level, which must be there.
    if (!r.won && level % 5 != 0 && level < LevelManager::kMaxLevel && level + 1 > levelCount)
        r.failures.push_back("Next after this level would lead to level " + std::to_string(level + 1) +
                             ", which mode " + std::to_string(mode) + " does not have");
    if (r.won && description.isTimeBased() && r.left < kMinimumMargin * description.timeLimit) {
        char text[160];
        std::snprintf(text, sizeof text, "won with %.0f s of %.0f s left, under the 10 %% margin",
                      static_cast<double>(r.left), static_cast<double>(description.timeLimit));
        r.failures.push_back(text);
    }
    return r;
}

std::string TrialResult::toJson() const {
    nlohmann::json j = {{"mode", mode},     {"level", level}, {"kinds", kinds},
                        {"won", won},       {"lost", lost},   {"time", time},
                        {"limit", limit},   {"left", left},   {"simulated", simulated},
                        {"reason", reason}, {"next", next},   {"failures", failures},
                        {"notes", notes}};
    return j.dump();
}

bool TrialResult::fromJson(const std::string& line, TrialResult& out) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    try {
        out.mode = j.at("mode").get<int>();
        out.level = j.at("level").get<int>();
        out.kinds = j.at("kinds").get<std::vector<std::string>>();
        out.won = j.at("won").get<bool>();
        out.lost = j.at("lost").get<bool>();
        out.time = j.at("time").get<float>();
        out.limit = j.at("limit").get<float>();
        out.left = j.at("left").get<float>();
        out.simulated = j.at("simulated").get<double>();
        out.reason = j.at("reason").get<std::string>();
        out.next = j.at("next").get<std::string>();
        out.failures = j.at("failures").get<std::vector<std::string>>();
        out.notes = j.at("notes").get<std::vector<std::string>>();
    } catch (const nlohmann::json::exception&) {
        return false;
    }
    return true;
}

}  // namespace patrol::levels
