/*
 * Plays a free-mode area by scripted input and turns the outcome into a result row.
 * runFreeModeTrial loads the level, checks the layout and the reachability of its places, then
 * alternates the pilot's update with a frame of the world until the pilot has finished, the game
 * is lost or the time cap is reached. An update first watches, noting what has started or been
 * completed, and then acts on that fresh state through roam or patrol. Both hand walking and
 * riding to the autopilot and press the screen buttons themselves. After the loop the row is
 * filled from shortfall, failures and summary.
 */
#include "free_mode_pilot.hpp"

#include <algorithm>
#include <cstdio>

#include "enemies/enemy_ai.hpp"
#include "level_world.hpp"
#include "missions/endless_chase.hpp"
#include "missions/endless_mode.hpp"
#include "missions/endless_objective.hpp"
#include "missions/free_mode_call_system.hpp"
#include "missions/free_mode_level_enabler_script.hpp"
#include "missions/kill_target.hpp"
#include "missions/level_data.hpp"
#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "missions/random_mission.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/button.hpp"
#include "session/game_manager.hpp"
#include "session/save_load_manager.hpp"

namespace patrol::levels {

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kOnMeshReach = 4.0f;       // metres from a place to the mesh under it
constexpr double kSirenRetry = 1.5;        // seconds before the light button is tapped again
constexpr double kChaseTry = 40.0;         // seconds spent on a getaway car before the siren
constexpr float kSecondsPerMission = 150;  // of play allowed for each mission of the area
constexpr double kTapInterval = 0.25;      // seconds between two taps, as a quick thumb would
constexpr const char* kLightButton = "HUD/Game_Elements/PoliceLight";

// Used both to snap places to the mesh and to search for paths, so a place that can be reached
// only through water counts as unreachable.
int walkMask() {
    return engine::NavAreas::kAllAreas & ~engine::NavAreas::maskOf(engine::NavAreas::kWater);
}

// Coordinates are rounded to whole metres for messages: (12.4, 0, -7.6) gives "(12, 0, -8)". A
// longer text is cut to fit the buffer, never written past it.
std::string where(const Vector3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

// Distances are compared on the ground plane, so a marker floating above the player or sunk below
// is not taken to be farther away than it is on foot.
Vector3 flat(Vector3 v) {
    v.y = 0.0f;
    return v;
}

// Gives the origin when there is no level manager or no player, which callers cannot tell from a
// player who really stands there.
Vector3 playerPosition() {
    LevelManager* lm = LevelManager::Instance();
    return lm != nullptr && lm->PlayerMain ? lm->PlayerMain->transform().position() : Vector3{};
}

// How far the trigger of `o` reaches round its position (a zone, a start spot).
float reach(const GameObject& o) {
    // The radius is what a start spot or zone needs for the "already inside" test in nearest; an
    // object without a sphere counts as one metre wide all round.
    if (const auto* sphere = o.getComponent<engine::SphereCollider>()) return sphere->radius();
    return 1.0f;
}

// The nearest of `places` (active ones only); with `outside`, only those the player is not
// standing in already: a start spot or a zone only notices the player walking in.
GameObject* nearest(const std::vector<GameObject*>& places, bool outside) {
    // Null and inactive entries are skipped, and null comes back when nothing qualifies. On equal
    // distances the earlier entry wins, because the comparison is strict.
    const Vector3 me = flat(playerPosition());
    GameObject* best = nullptr;
    float bestDistance = 1e30f;
    for (GameObject* o : places) {
        if (o == nullptr || !o->activeInHierarchy()) continue;
        const float d = Vector3::distance(me, flat(o->transform().position()));
        // The half metre keeps a player on the rim from counting as outside: with a radius of 3, a
        // place less than 3.5 m away is passed over.
        if (outside && d < reach(*o) + 0.5f) continue;
        if (d < bestDistance) {
            bestDistance = d;
            best = o;
        }
    }
    return best;
}

// Reads the file on disk rather than the coins held by the running game, so a reward that was
// granted but not written out shows up as missing. Empty when the file cannot be read; the error
// text is dropped.
std::optional<int> savedCoins() {
    std::string error;
    const std::optional<GameData> data = SaveLoadManager::readFile(
        SaveLoadManager::workOutDataPath() + "/" + SaveLoadManager::fileName, &error);
    if (!data) return std::nullopt;
    return data->coins;
}

const char* kindName(StepDescription::Kind k) {
    switch (k) {
        case StepDescription::Kind::Checkpoints:
            return "checkpoints";
        case StepDescription::Kind::Kills:
            return "kills";
        case StepDescription::Kind::Chase:
            return "chase";
        case StepDescription::Kind::Race:
            return "race";
        case StepDescription::Kind::Stop:
            return "stop";
    }
    return "?";
}

}  // namespace

// Mission contents must be collected here, before the first frame, because a mission that starts
// detaches its content from the area and would no longer be found among the children. In an
// endless area missions_ stays empty.
FreeModePilot::FreeModePilot(engine::World& world, GameObject& root, const LevelDescription& level)
    : world_(world), pilot_(world), endless_(level.endless.has_value()) {
    if (level.freeRoam) {
        // The missions' contents are the area's children that carry a mission script, in the
        // order of the list.
        size_t k = 0;
        // Children are paired with descriptions by position, and a child without a mission script
        // does not advance k: with children road, A, fence, B, A takes the first name and B the
        // second. Changing the order on either side would mislabel the missions.
        for (engine::Transform* child : root.transform().children()) {
            if (child->gameObject().getComponent<LevelsScript>() == nullptr) continue;
            Mission m;
            // With more mission children than descriptions, the surplus ones go by their object's
            // name.
            m.name = k < level.freeRoam->missions.size() ? level.freeRoam->missions[k].level.name
                                                         : child->gameObject().name();
            m.content = &child->gameObject();
            missions_.push_back(std::move(m));
            ++k;
        }
    }
    if (level.endless) endlessCount_ = static_cast<int>(level.endless->missions.size());
}

bool FreeModePilot::press(GameObject* screen, const char* button) {
    // The button of this very screen: every area has its own call screen and briefing dialog.
    const double now = world_.clock().unscaledTime;
    // One lastPress_ serves every screen, so buttons on two different screens also stay a quarter
    // of a second apart. Negative means nothing has been pressed yet.
    if (screen == nullptr || (lastPress_ >= 0.0 && now - lastPress_ < kTapInterval)) return false;
    engine::Transform* t = screen->transform().find(button);
    if (t == nullptr || !t->gameObject().activeInHierarchy()) return false;
    auto* b = t->gameObject().getComponent<engine::Button>();
    // A click that is refused leaves lastPress_ alone, so the button can be tried again on the
    // next frame without waiting out the interval.
    if (b == nullptr || !b->click()) return false;
    lastPress_ = now;
    return true;
}

// The panel is looked up by path only while the reference is empty, then kept; an object that was
// destroyed or not found is searched for again on the next call.
bool FreeModePilot::panelShows() {
    if (instruction_.get() == nullptr) instruction_ = world_.find("Panels/Instruction", true);
    const GameObject* panel = instruction_.get();
    return panel != nullptr && panel->activeInHierarchy();
}

int FreeModePilot::completedCount() const {
    return static_cast<int>(
        std::count_if(missions_.begin(), missions_.end(), [](const Mission& m) { return m.completed; }));
}

// An area without missions is never "all played"; it runs until the time cap or a loss, and
// shortfall then gives the reason.
bool FreeModePilot::allPlayed() const {
    return !missions_.empty() && completedCount() == static_cast<int>(missions_.size());
}

// An endless list of one mission must be played twice, a list of five five times. In free roaming
// the answer also depends on quietUntil_, which roam sets, so at least one update has to follow
// the last completion.
bool FreeModePilot::finished() const {
    if (endless_) return endlessDone_ >= std::max(kEndlessAtLeast, endlessCount_);
    return allPlayed() && quietUntil_ >= 0.0 && world_.clock().time >= quietUntil_;
}

// Called on each frame in which the pilot has nowhere to go. Only the axes are zeroed on foot,
// while riding needs the autopilot to hold the vehicle at its own position.
void FreeModePilot::stand(const std::string& what) {
    auto& input = world_.service<engine::ScriptedInput>();
    LevelManager* lm = LevelManager::Instance();
    if (lm != nullptr && lm->IsEqipedMode) {
        input.setAxis("Horizontal", 0.0f);
        input.setAxis("Vertical", 0.0f);
        input.setAxis("Mouse X", 0.0f);
        input.setAxis("Mouse Y", 0.0f);
    } else {
        pilot_.goTo(playerPosition(), false, what);  // riding: brake where it stands
    }
    // Set last and in both branches, so reports show the reason for standing rather than the
    // autopilot's own wording.
    objective_ = what;
}

// Watching comes before acting: roam and patrol decide by the completed flags and counts, which
// would otherwise lag a frame behind.
void FreeModePilot::update() {
    if (endless_) {
        watchEndless();
        patrol();
    } else {
        watchMissions();
        roam();
    }
}

// A mission has started once its content has left the area to run on its own, and is complete
// once the mission script's end has destroyed it.
void FreeModePilot::watchMissions() {
    for (Mission& m : missions_) {
        GameObject* content = m.content.get();
        if (content == nullptr) {
            // Worked out anew on each update after the content is gone, so a loss takes the
            // completion back. Content that vanished without ever being seen to start is not
            // counted as played.
            m.completed = m.started && !GameManager::Instance().isLost();
            continue;
        }
        // Both conditions matter: content still under the area has not started, and neither has
        // detached content that is switched off.
        if (content->activeSelf() && content->transform().parent() == nullptr) m.started = true;
    }
}

void FreeModePilot::roam() {
    LevelManager* lm = LevelManager::Instance();
    FreeModeCallSystem* calls = FreeModeCallSystem::Instance();
    if (lm == nullptr) {
        stand("no level controller");
        return;
    }
    // With every mission played, a call's time comes and goes once more: nothing may ring or
    // start, since every mission is gone.
    if (allPlayed() && !lm->isInMission && !panelShows()) {
        // Fixed once, on the first quiet frame. With a waitTime of 30 at time 100 the run goes on
        // until 132, the two extra seconds leaving room for a call that comes right at the end of
        // its wait.
        if (quietUntil_ < 0.0)
            quietUntil_ = world_.clock().time + (calls != nullptr ? calls->waitTime : 0) + 2.0;
        // The flag limits this to one failure, since the call screen may stay up for many frames.
        // The late call is left unanswered because this branch returns before the Accept press.
        if (calls != nullptr && calls->CallUI && calls->CallUI->activeInHierarchy() && !rangLate_) {
            rangLate_ = true;
            failures_.push_back("a call came after every free-mode mission had been played");
        }
        stand("every free-mode mission played");
        return;
    }
    // Needs quietUntil_ to be set already, so the last mission's own closing frames, with its
    // content gone but isInMission still true, are not reported as a late start.
    if (allPlayed() && lm->isInMission && quietUntil_ >= 0.0 && !startedLate_) {
        startedLate_ = true;
        failures_.push_back("a mission started after every free-mode mission had been played");
    }
    // Comes before the mission and zone steps, so a ringing call interrupts a walk to a zone.
    // Stand is repeated until the press goes through, and heading_ is kept meanwhile.
    if (calls != nullptr && calls->CallUI && calls->CallUI->activeInHierarchy()) {
        stand("answering a call");
        press(calls->CallUI.get(), "Accept");
        return;
    }
    // A mission running (or its pages, or the notice after it): the autopilot plays it.
    if (lm->isInMission || panelShows()) {
        // Forgotten once a mission runs, so that the next zone is chosen from where the player
        // stands after it.
        heading_ = nullptr;
        pilot_.update();
        for (Mission& m : missions_) {
            // The first started, unfinished mission in list order gets the credit. Its
            // lastObjective is kept because objective_ will have moved on by the time shortfall
            // explains an unfinished mission.
            if (m.started && !m.completed) {
                m.lastObjective = pilot_.objective();
                objective_ = "mission " + m.name + ": " + pilot_.objective();
                return;
            }
        }
        objective_ = pilot_.objective();
        return;
    }
    // Roaming: the nearest zone still offering a mission, walked into on foot.
    std::vector<GameObject*> zones;
    std::vector<std::string> names;
    // A zone whose Level reference is empty has no mission left to offer and is left out, even if
    // the zone object itself is still active.
    for (FreeModeLevelEnablerScript* z : world_.findObjectsOfType<FreeModeLevelEnablerScript>()) {
        if (!z->isActiveAndEnabled() || z->Level.get() == nullptr) continue;
        zones.push_back(&z->gameObject());
    }
    // Held until its mission starts: a trigger's edge is no place to change one's mind.
    GameObject* zone = heading_.get();
    // The old target is dropped when it is gone, inactive or no longer offering a mission. What
    // remains is from zones, which is why its script and Level can be used below without a null
    // check.
    if (zone == nullptr || !zone->activeInHierarchy() ||
        std::find(zones.begin(), zones.end(), zone) == zones.end())
        heading_ = zone = nearest(zones, true);
    if (zone != nullptr) {
        std::string of;
        const GameObject* level = zone->getComponent<FreeModeLevelEnablerScript>()->Level.get();
        for (const Mission& m : missions_)
            if (m.content.get() == level) of = " of " + m.name;
        pilot_.goTo(zone->transform().position(), true, "zone " + zone->name() + of);
        objective_ = pilot_.objective();
        return;
    }
    // No zone left: the rest come by phone.
    stand(calls != nullptr && calls->isCounting() ? "waiting for a call" : "waiting, no call is counting");
}

void FreeModePilot::watchEndless() {
    EndlessMode* endless = EndlessMode::instance();
    if (endless == nullptr) return;
    // Sampled until the first mission starts, so the baseline holds the coins from just before it.
    // It stays at -1, and is read again next time, while the save file gives no record.
    if (coinsAtStart_ < 0 && !endless->started()) coinsAtStart_ = savedCoins().value_or(-1);
    const bool running = endless->running();
    // wasRunning_ still holds the previous update's value here, which makes this an edge: the
    // completion counts on the update where running has just given way to done.
    if (wasRunning_ && endless->missionDone()) {
        // Completed this frame: the 200 coins must already be in the save file.
        ++endlessDone_;
        chaseSince_ = -1.0;
        // getaway_ must be read before it is refreshed below, as it still refers to the car of the
        // mission just completed.
        if (getaway_ != nullptr && getaway_->isCaught()) ++chasesCaught_;
        const std::optional<int> coins = savedCoins();
        // The total is checked, not the increase: with 500 coins at the start and a reward of 200,
        // the second completion must show 900. One missed payment therefore also fails the
        // missions after it, unless the total catches up.
        const int expected = coinsAtStart_ + EndlessMode::kReward * endlessDone_;
        if (coins && *coins == expected) {
            ++endlessPaid_;
        } else {
            failures_.push_back("endless mission " + std::to_string(endlessDone_) + ": the save file shows " +
                                (coins ? std::to_string(*coins) : std::string("no record")) + " coins, not " +
                                std::to_string(expected));
        }
    }
    wasRunning_ = running;
    // The getaway car of the mission running now, looked at again once it is complete.
    if (running) {
        // A negative index becomes a huge size_t and fails the bounds test, so it ends as "no
        // content" rather than a bad access.
        const size_t at = static_cast<size_t>(endless->current());
        GameObject* content = at < endless->enemies.size() ? endless->enemies[at].car.get() : nullptr;
        getaway_ = content != nullptr ? content->getComponentInChildren<EndlessChase>() : nullptr;
    }
}

void FreeModePilot::patrol() {
    EndlessMode* endless = EndlessMode::instance();
    if (endless == nullptr) {
        stand("no endless-mode controller in the area");
        return;
    }
    if (panelShows()) {
        pilot_.update();  // the notice: its button shows the start spots
        objective_ = pilot_.objective();
        return;
    }
    // Tested before the briefing dialog, so the pilot does not accept another mission once it has
    // played enough.
    if (finished()) {
        stand("every endless mission played");
        return;
    }
    if (endless->dialog && endless->dialog->activeInHierarchy()) {
        stand("reading the briefing");
        // Counts accepted clicks, not frames with the dialog open, so a press held back by the tap
        // interval adds nothing.
        if (press(endless->dialog.get(), "Card/OK")) ++briefed_;
        return;
    }
    const std::string number = "endless mission " + std::to_string(endless->current() + 1);
    if (endless->running()) {
        heading_ = nullptr;
        std::vector<GameObject*> places;
        EndlessChase* getaway = nullptr;
        const size_t at = static_cast<size_t>(endless->current());
        if (GameObject* content = at < endless->enemies.size() ? endless->enemies[at].car.get() : nullptr) {
            for (EndlessObjective* o : content->getComponentsInChildren<EndlessObjective>())
                places.push_back(&o->gameObject());
            getaway = content->getComponentInChildren<EndlessChase>();
        }
        const double now = world_.clock().time;
        // Starts the getaway clock for this mission; a completion resets it to -1. While
        // objectives remain it is moved up to the present below, so it ends at the last frame that
        // still had one.
        if (chaseSince_ < 0.0) chaseSince_ = now;
        // Objectives, then the getaway car (its line is not needed, so it is given up on after a
        // while), then the siren, which completes the mission.
        if (GameObject* next = nearest(places, false)) {
            pilot_.goTo(next->transform().position(), true, number + ": objective " + next->name());
            objective_ = pilot_.objective();
            chaseSince_ = now;
            return;
        }
        // If the last objective went at time 100, the car is pursued until 140 and then left. A
        // caught car, or a mission without one, goes straight to the siren.
        if (getaway != nullptr && !getaway->isCaught() && now - chaseSince_ < kChaseTry) {
            pilot_.goTo(getaway->transform().position(), true,
                        number + ": catching " + getaway->gameObject().name());
            objective_ = pilot_.objective();
            return;
        }
        stand(number + ": blowing the siren");
        // A tap that does not go through leaves sirenTapped_ unchanged and is repeated next frame;
        // one that does is followed by a pause of more than 1.5 seconds.
        if ((sirenTapped_ < 0.0 || now - sirenTapped_ > kSirenRetry) && pilot_.tap(kLightButton)) {
            sirenTapped_ = now;
        }
        return;
    }
    std::vector<GameObject*> spots;
    for (RandomMission* s : world_.findObjectsOfType<RandomMission>()) spots.push_back(&s->gameObject());
    GameObject* spot = heading_.get();
    // The chosen spot is kept while it stays active, so the pilot does not swing between two spots
    // at nearly equal distance.
    if (spot == nullptr || !spot->activeInHierarchy()) heading_ = spot = nearest(spots, true);
    if (spot != nullptr) {
        pilot_.goTo(spot->transform().position(), true, number + ": start spot " + spot->name());
        objective_ = pilot_.objective();
        return;
    }
    stand("waiting for the start spots");
}

// An empty text means that nothing is missing, and runFreeModeTrial decides between won and not
// won by it. Faults in failures_ are reported apart from this.
std::string FreeModePilot::shortfall() const {
    std::string out;
    auto add = [&out](const std::string& s) { out += (out.empty() ? "" : "; ") + s; };
    if (endless_) {
        // Must be the same number that finished waits for, or a run could end normally and still
        // be reported as short.
        const int wanted = std::max(kEndlessAtLeast, endlessCount_);
        if (endlessDone_ < wanted)
            add(std::to_string(endlessDone_) + " of " + std::to_string(wanted) +
                " endless missions played through (" + objective_ + ")");
        if (endlessPaid_ < endlessDone_)
            add(std::to_string(endlessDone_ - endlessPaid_) +
                " endless mission(s) not paid into the save file");
        return out;
    }
    if (missions_.empty()) add("the free-roam area has no missions");
    for (const Mission& m : missions_) {
        if (m.completed) continue;
        if (!m.started)
            add(m.name + " never started (" + objective_ + ")");
        else
            add(m.name + " not completed (" + (m.lastObjective.empty() ? objective_ : m.lastObjective) + ")");
    }
    return out;
}

std::string FreeModePilot::summary() const {
    if (endless_)
        return std::to_string(briefed_) + " endless missions briefed, " + std::to_string(endlessDone_) +
               " played through (" + std::to_string(chasesCaught_) + " getaway cars caught), " +
               std::to_string(endlessPaid_) + " paid " + std::to_string(EndlessMode::kReward) +
               " coins into the save file";
    std::string names;
    for (const Mission& m : missions_)
        if (m.completed) names += (names.empty() ? "" : ", ") + m.name;
    return std::to_string(completedCount()) + " of " + std::to_string(missions_.size()) +
           " missions completed" + (names.empty() ? "" : ": " + names);
}

std::vector<std::string> checkFreeModePlaces(GameObject& root, const Vector3& spawn) {
    std::vector<std::string> failures;
    // The mesh comes from the current world, so the level has to be loaded before this is called.
    auto* mesh = engine::World::current().findService<engine::NavMesh>();
    if (mesh == nullptr || !mesh->isBuilt()) return failures;  // the level's own check says so
    const auto from = mesh->samplePosition(spawn, kOnMeshReach, walkMask());
    // Tests in two stages so that a place yields at most one failure per call: first whether there
    // is mesh within reach of it, then whether a full path leads there from the spawn.
    auto check = [&](const GameObject& o) {
        const Vector3 p = o.transform().position();
        const auto at = mesh->samplePosition(p, kOnMeshReach, walkMask());
        if (!at) {
            failures.push_back(o.path() + " at " + where(p) + " is off the navigation mesh");
            return;
        }
        if (!from) return;  // the spawn's own failure says it
        // The path runs between the two snapped mesh points, not the raw positions. A partial path
        // counts as a failure too, because it stops short of the place.
        if (mesh->calculatePath(from->position, at->position, walkMask()).status !=
            engine::NavMeshPathStatus::Complete)
            failures.push_back(o.path() + " at " + where(p) + " cannot be reached from the spawn");
    };
    // An object carrying two of the component types below is checked once for each and may be
    // listed twice.
    for (auto* z : root.getComponentsInChildren<FreeModeLevelEnablerScript>(true)) check(z->gameObject());
    for (auto* t : root.getComponentsInChildren<KillTarget>(true)) check(t->gameObject());
    for (auto* e : root.getComponentsInChildren<EnemyAi>(true)) check(e->gameObject());
    for (auto* s : root.getComponentsInChildren<RandomMission>(true)) check(s->gameObject());
    for (auto* o : root.getComponentsInChildren<EndlessObjective>(true)) check(o->gameObject());
    for (auto* c : root.getComponentsInChildren<EndlessChase>(true)) check(c->gameObject());
    return failures;
}

void runFreeModeTrial(const Catalog& catalog, const TrialOptions& options, int level, LayoutCheck checkLayout,
                      TrialResult& r) {
    // Levels count from 1, so level 3 reads index 2. The caller must pass a catalog that contains
    // free mode and a level within its table.
    const CatalogMode* modeEntry = catalog.findMode(kFreeMode);
    const LevelDescription& description = modeEntry->table->levels[static_cast<size_t>(level - 1)];
    // The row's steps: the kinds of the missions' steps, each once, or the endless chain.
    r.kinds.clear();
    if (description.freeRoam) {
        for (const FreeMissionDescription& m : description.freeRoam->missions)
            for (const StepDescription& s : m.level.steps)
                if (std::find(r.kinds.begin(), r.kinds.end(), kindName(s.kind)) == r.kinds.end())
                    r.kinds.push_back(kindName(s.kind));
    } else if (description.endless) {
        r.kinds = {"endless"};
    }
    if (!description.freeRoam && !description.endless) {
        r.reason =
            "level " + std::to_string(level) + " of free mode is neither free roaming nor endless missions";
        return;
    }
    // Owns the running world for the rest of the function; data, world and the pilot all refer
    // into it and must not outlive it.
    LevelWorld w(catalog, options.contentDir, options.dataDir, kFreeMode, level);
    if (!w.error().empty()) {
        r.reason = w.error();
        return;
    }
    LevelManager* lm = LevelManager::Instance();
    const Level_Data* data = lm != nullptr && static_cast<size_t>(level) <= lm->levels().size()
                                 ? &lm->levels()[static_cast<size_t>(level - 1)]
                                 : nullptr;
    if (data == nullptr || !data->LevelObject) {
        r.reason = "the gameplay scene has no level " + std::to_string(level) + " of free mode";
        return;
    }
    // Layout and reachability failures are only recorded; the level is still played, so one row
    // can show both kinds of trouble.
    checkLayout(*data, kFreeMode, r.failures);
    const Vector3 spawn = data->SpawnPoint ? data->SpawnPoint->position() : Vector3{};
    for (std::string& f : checkFreeModePlaces(*data->LevelObject, spawn)) r.failures.push_back(std::move(f));

    engine::World& world = w.world();
    FreeModePilot pilot(world, *data->LevelObject, description);
    const size_t count =
        description.freeRoam
            ? description.freeRoam->missions.size()
            : static_cast<size_t>(std::max(FreeModePilot::kEndlessAtLeast,
                                           static_cast<int>(description.endless->missions.size())));
    // Five missions allow 5 x 150 = 750 seconds, unless untimedCap is larger. This is game time,
    // not the time the process takes.
    const float cap = std::max(options.untimedCap, kSecondsPerMission * static_cast<float>(count));
    // The pilot sets its inputs first and the frame then consumes them; the other way round, each
    // decision would reach the game a frame late.
    while (world.clock().time < cap && !pilot.finished() && !GameManager::Instance().isLost()) {
        pilot.update();
        w.frame();
    }
    // The last frame's checks (a completion seen only after the frame that made it).
    pilot.update();
    r.time = static_cast<float>(world.clock().time);
    r.simulated = world.clock().time;
    for (const std::string& f : pilot.failures()) r.failures.push_back(f);
    // Taken after the extra update, so a mission completed in the very last frame is not listed as
    // missing.
    const std::string missing = pilot.shortfall();
    // A loss outranks everything else: it is reported even when no mission is missing, and the
    // shortfall is merely appended.
    if (GameManager::Instance().isLost()) {
        r.lost = true;
        r.reason = "lost (" + pilot.objective() + ")" + (missing.empty() ? "" : ": " + missing);
    } else if (!missing.empty()) {
        char text[64];
        std::snprintf(text, sizeof text, "after %.0f s: ", static_cast<double>(r.time));
        r.reason = text + missing;
    } else {
        // Speaks for the play alone; entries in r.failures stand beside it and are not cleared.
        r.won = true;
        r.next = "free roaming";
    }
    // Added whether the run was won, lost or cut off by the cap, but not on the early returns
    // above, where nothing was played.
    r.notes.push_back(pilot.summary());
}

}  // namespace patrol::levels
