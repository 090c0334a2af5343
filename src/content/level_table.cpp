/*
 * Turns a mode's level file into a ModeTable, or into an error text that points at the bad entry.
 * The parser reads the mode number, then the levels one by one; a level reads its common fields
 * and either becomes an area, through freeRoam or endless, or reads its steps and ends with the
 * checks that span several fields. A free-roaming area calls the level reader again for its
 * missions, passing a position in place of a spawn. The helpers share no state beyond the
 * constants: they work on a Reader placed at their own entry, so a failure carries the right
 * position.
 */
#include "content/level_table.hpp"

#include <algorithm>
#include <cmath>

#include "platform/content/content_reader.hpp"
#include "platform/storage/atomic_file.hpp"
#include "session/game_mode.hpp"

namespace patrol {

namespace {

using engine::content::Reader;

// Caps no real level comes near (the shipped tables hold at most 4 steps, 8 points to a list,
// 4 kill targets, 5 missions and 3 start spots), so that a table of hundreds of thousands is
// refused while it is read, before a single object is made of it.
constexpr std::size_t kMostSteps = 32;
constexpr std::size_t kMostPoints = 256;  // checkpoints, way-points, gates, gang, cover, objectives
// Also caps a chase's gang and the cars of a stop step, since those are kills of their step too.
constexpr std::size_t kMostTargets = 64;
constexpr std::size_t kMostPages = 16;
constexpr std::size_t kMostMissions = 64;
constexpr std::size_t kMostSpots = 64;

// Fails unless `list` is a list of `lo` to `most` entries, saying what it holds.
void countOf(const Reader& list, std::size_t lo, std::size_t most, const std::string& what) {
    // With `lo` at 0 the size test cannot fail, so only a value that is no list gets here, hence
    // the other wording. `what` must be a singular that takes a plain "s".
    if (!list.isArray() || list.size() < lo)
        list.fail("", lo == 0 ? "expected a list of " + what + "s" : "needs at least one " + what);
    // The limit itself is allowed: 32 steps pass, and 33 fail with "holds 33 steps, more than the
    // 32 allowed".
    if (list.size() > most)
        list.fail("", "holds " + std::to_string(list.size()) + " " + what + "s, more than the " +
                          std::to_string(most) + " allowed");
}

// `r` is the object around the "route" list, not the list itself, because the speed stands beside
// it.
RouteDescription route(const Reader& r) {
    RouteDescription s;
    s.points = r.vectors("route", true, kMostPoints);
    // A single point makes no segment, and distanceToRoute would then return its huge start value.
    if (s.points.size() < 2) r.fail("route", "needs at least two way-points");
    s.speed = r.number("speed", 10.0f, 0.1f, 200.0f);
    return s;
}

EscortDescription escort(const Reader& r) {
    EscortDescription e;
    // Assigns the base part only, so leash and leashTime keep their initial values and can serve
    // as fallbacks below.
    static_cast<RouteDescription&>(e) = route(r);
    e.leash = r.number("leash", e.leash, 10.0f, 500.0f);
    e.leashTime = r.number("leashTime", e.leashTime, 1.0f, 60.0f);
    return e;
}

// Flat distance from p to the way-points' polyline.
float distanceToRoute(engine::Vector3 p, const std::vector<engine::Vector3>& route) {
    // Larger than any distance on a map, so the first segment replaces it; a list of fewer than
    // two points returns it unchanged.
    float best = 1e30f;
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const engine::Vector3 a = route[i], b = route[i + 1];
        const float abx = b.x - a.x, abz = b.z - a.z, apx = p.x - a.x, apz = p.z - a.z;
        const float len2 = abx * abx + abz * abz;
        // t is the place along the segment nearest to p, 0 at a and 1 at b. Two equal way-points
        // have no length; t is then 0, which avoids a division by zero and measures to a.
        float t = len2 > 0.0f ? (apx * abx + apz * abz) / len2 : 0.0f;
        // Keeps the nearest point on the segment instead of on its endless line. With a at (0, 0),
        // b at (10, 0) and p at (12, 3), t is 1.2 and becomes 1, so the distance is taken to b:
        // about 3.6.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        best = std::min(best, std::hypot(apx - abx * t, apz - abz * t));
    }
    return best;
}

// What makes a level playable beyond its single fields: a rival that can win, a chase that
// ends, an escort that can arrive.
void checkLevel(const Reader& r, const LevelDescription& l) {
    // The route is a line through points and need not hit the finish exactly; passing within this
    // distance counts as crossing.
    constexpr float kThroughFinish = 4.0f;
    for (size_t i = 0; i < l.steps.size(); ++i) {
        const StepDescription& s = l.steps[i];
        // Goes back to the file's entry only to place the error. The index fits because level()
        // adds one step for each entry, in order.
        const Reader step = r.child("steps").at(i);
        // Both optionals are read without a test: step() fills finish and enemyCar for a race.
        if (s.kind == StepDescription::Kind::Race &&
            distanceToRoute(*s.finish, s.enemyCar->points) > kThroughFinish) {
            step.fail("enemyCar.route",
                      "the rival's route must cross the finish line, or the race cannot be lost");
        }
        // This rule and the next are here and not in step(), because onlyChase belongs to the
        // level and step() does not see it.
        if (s.kind == StepDescription::Kind::Chase && !l.onlyChase && s.gang.empty()) {
            step.fail("gang", "a chase that is not a pure chase ends with a gang to fight: give it one");
        }
        if (s.kind == StepDescription::Kind::Chase && l.onlyChase && !s.gang.empty()) {
            step.fail("gang", "a pure chase ends with the arrest, so its gang would never come out");
        }
    }
    if (l.bus) {
        // front() needs a step to exist; level() refuses an empty list before it calls this
        // function.
        const StepDescription& first = l.steps.front();
        if (first.kind != StepDescription::Kind::Chase || !first.destination)
            r.fail("bus", "the bus starts with the level: the first step must be a chase to its destination");
        // Must be strictly nearer: with a distance of 20, a route that ends 19.9 from the
        // destination passes and one that ends at 20 fails.
        if (engine::Vector3::distance(l.bus->points.back(), *first.destination) >= first.distance)
            r.fail("bus.route",
                   "the bus's route must end within the first step's distance of its destination");
    }
}

// Pages are optional: a missing key and an empty list both give an empty result.
std::vector<PageDescription> pages(const Reader& r) {
    std::vector<PageDescription> out;
    if (!r.has("pages")) return out;
    const Reader list = r.child("pages");
    countOf(list, 0, kMostPages, "page");
    for (size_t i = 0; i < list.size(); ++i) {
        const Reader p = list.at(i);
        if (!p.isObject()) p.fail("", "expected {\"name\": ..., \"text\": ...}");
        // Filled by position, so the order must stay that of the members of PageDescription: name,
        // text, keys.
        out.push_back({p.text("name", ""), p.text("text"), p.text("keys", "")});
    }
    return out;
}

// Who fights a kill step or a chase's gang, and the cover points of soldiers.
void enemies(const Reader& r, StepDescription& s) {
    // Without the key the enemies are gunmen, so a cover list also needs an explicit "soldier" to
    // pass the check at the end.
    const std::string enemy = r.text("enemy", "gunman");
    if (enemy == "gunman") {
        s.enemy = StepDescription::Enemy::Gunman;
    } else if (enemy == "soldier") {
        s.enemy = StepDescription::Enemy::Soldier;
    } else if (enemy == "target") {
        s.enemy = StepDescription::Enemy::Target;
    } else {
        r.fail("enemy", "unknown enemy '" + enemy + "' (gunman, soldier or target)");
    }
    s.cover = r.vectors("cover", false, kMostPoints);
    if (!s.cover.empty() && s.enemy != StepDescription::Enemy::Soldier)
        r.fail("cover", "only soldiers take cover");
}

HelicopterDescription helicopter(const Reader& r) {
    if (!r.isObject()) r.fail("", "expected {\"position\": [x, y, z], ...}");
    HelicopterDescription h;
    h.position = r.vector("position");
    // Both values are compared after defaults: a height of 35 given alone fails, because the
    // distance stays at 30.
    h.height = r.number("height", h.height, 4.0f, 80.0f);
    h.distance = r.number("distance", h.distance, 5.0f, 500.0f);
    // It flies `height` over the player, so it never comes nearer than that.
    if (h.distance <= h.height)
        r.fail("distance", "must be more than the height, or it never comes close enough to stop");
    h.health = r.number("health", h.health, 1.0f, 100000.0f);
    return h;
}

// A ladder to the roof a step's checkpoints stand on: the roof is as high as its checkpoints,
// and a climber reaches each of them from the ladder's top.
LadderDescription ladder(const Reader& r, const StepDescription& s) {
    constexpr float kLowest = 2.0f;    // lower than this a player jumps up
    constexpr float kHighest = 40.0f;  // a ladder longer than this is no fun to climb
    constexpr float kReach = 30.0f;    // how far over the roof a checkpoint may stand
    if (!r.isObject()) r.fail("", "expected {\"foot\": [x, y, z], \"yaw\": ...}");
    // Relies on step() having read onFoot and the points before it calls this function.
    if (!s.onFoot) r.fail("", "a ladder is climbed on foot: the step needs \"onFoot\": true");
    LadderDescription d;
    d.foot = r.vector("foot");
    d.yaw = r.number("yaw", 0.0f, -360.0f, 360.0f);
    // Derived, not read from the file: with the foot at y 2 and the checkpoints at y 10 the ladder
    // is 8 m high; with the foot at y 9 it would be 1 m and is refused.
    d.height = s.points.front().y - d.foot.y;
    if (d.height < kLowest || d.height > kHighest)
        r.fail("foot", "the checkpoints stand " + std::to_string(d.height) +
                           " m over the ladder's foot; a ladder climbs 2 to 40 m");
    for (const engine::Vector3& p : s.points) {
        // Measured against the first checkpoint, whose height set the ladder's. One centimetre is
        // allowed for rounding in the file.
        if (std::fabs(p.y - s.points.front().y) > 0.01f)
            r.fail("foot", "the checkpoints up a ladder stand on one roof, at one height");
        // A flat distance, which works from the foot because the ladder goes straight up: 18 along
        // x and 24 along z is exactly 30 and still passes.
        if (std::hypot(p.x - d.foot.x, p.z - d.foot.z) > kReach)
            r.fail("foot", "a checkpoint stands more than 30 m from the ladder's foot");
    }
    return d;
}

// Fields that a kind does not use keep their defaults from the header, and some are shared with
// another meaning: `points` holds checkpoints or kill targets, depending on the kind.
StepDescription step(const Reader& r) {
    if (!r.isObject()) r.fail("", "expected a step object");
    StepDescription s;
    const std::string kind = r.text("kind");
    s.pages = pages(r);
    if (kind == "checkpoints") {
        s.kind = StepDescription::Kind::Checkpoints;
        s.points = r.vectors("points", true, kMostPoints);
        s.onFoot = r.flag("onFoot", false);
        s.policeStation = r.flag("policeStation", false);
        // Comes last in this branch, because the ladder's height and its checks use the points and
        // the onFoot flag read above.
        if (r.has("ladder")) s.ladder = ladder(r.child("ladder"), s);
    } else if (kind == "kills") {
        s.kind = StepDescription::Kind::Kills;
        s.points = r.vectors("targets", true, kMostTargets);
        s.targetHealth = r.number("health", 100.0f, 1.0f, 100000.0f);
        enemies(r, s);
    } else if (kind == "chase") {
        s.kind = StepDescription::Kind::Chase;
        // The two flags are equal when both keys are given or when neither is, so exactly one must
        // be there.
        if (r.has("target") == r.has("destination"))
            r.fail("target", "a chase needs either a target or a destination");
        if (r.has("target")) {
            s.target = route(r.child("target"));
        } else {
            s.destination = r.vector("destination");
        }
        s.distance = r.number("distance", 20.0f, 1.0f, 1000.0f);
        s.gang = r.vectors("gang", false, kMostTargets);
        s.gates = r.vectors("gates", false, kMostPoints);
        if (!s.gates.empty() && !s.target)
            r.fail("gates", "gates open behind a chased car; this chase has none");
        // The gang is the step's object and its members the kills that end it: gates placed
        // there would count as objectives no kill ever ticks, so the step could not be won.
        if (!s.gates.empty() && !s.gang.empty())
            r.fail("gates",
                   "a chase that ends with a gang has no gates: give the gates a chase step of their own");
        s.targetHealth = r.number("health", 100.0f, 1.0f, 100000.0f);
        enemies(r, s);
        // Tests the key, not s.enemy, which is a gunman by default. Together with the check in
        // enemies() this also keeps cover out of a chase without a gang: cover needs soldiers, and
        // naming soldiers needs a gang.
        if (s.gang.empty() && r.has("enemy")) r.fail("enemy", "a chase without a gang has no enemies");
    } else if (kind == "stop") {
        s.kind = StepDescription::Kind::Stop;
        const Reader cars = r.child("cars");
        countOf(cars, 1, kMostTargets, "car");
        for (size_t i = 0; i < cars.size(); ++i) {
            const Reader car = cars.at(i);
            if (!car.isObject()) car.fail("", "expected {\"route\": [...], \"speed\": ...}");
            s.gangCars.push_back(route(car));
        }
        // The fallback here is 12, not the 20 of the header that a chase uses.
        s.distance = r.number("distance", 12.0f, 1.0f, 1000.0f);
        s.targetHealth = r.number("health", 100.0f, 1.0f, 100000.0f);
        if (r.has("helicopter")) s.helicopter = helicopter(r.child("helicopter"));
    } else if (kind == "race") {
        s.kind = StepDescription::Kind::Race;
        s.points = r.vectors("points", false, kMostPoints);
        s.finish = r.vector("finish");
        s.enemyCar = route(r.child("enemyCar"));
    } else {
        r.fail("kind", "unknown step kind '" + kind + "' (checkpoints, kills, chase, race or stop)");
    }
    // These two checks come after the branches so that they hold for the other four kinds, which
    // do not read the keys and would silently ignore them.
    if (s.kind != StepDescription::Kind::Stop && r.has("helicopter"))
        r.fail("helicopter", "only a stop step has the gang's helicopter");
    if (s.kind != StepDescription::Kind::Stop && r.has("cars"))
        r.fail("cars", "only a stop step has gang cars");
    return s;
}

// Declared ahead because level() calls both, while freeRoam() in turn calls level().
FreeRoamDescription freeRoam(const Reader& r);
EndlessDescription endless(const Reader& r);

// A level, or (without `spawn`) a free-mode mission, whose place is `at` until its steps say more.
LevelDescription level(const Reader& r, std::optional<engine::Vector3> at = std::nullopt) {
    if (!r.isObject()) r.fail("", "expected a level object");
    LevelDescription l;
    l.name = r.text("name");
    // A mission has no facing of its own, so its spawnYaw stays 0.
    if (at) {
        l.spawnPosition = *at;
    } else {
        const Reader spawn = r.child("spawn");
        l.spawnPosition = spawn.vector("position");
        l.spawnYaw = spawn.number("yaw", 0.0f, -360.0f, 360.0f);
    }
    l.objective = r.integer("objective", 1, 1, 1000);
    l.timeLimit = r.number("timeLimit", 0.0f, 0.0f, 3600.0f);
    // 90 passes and 90.5 fails; 0 passes too and means not timed.
    if (l.timeLimit != std::floor(l.timeLimit)) r.fail("timeLimit", "must be whole seconds");
    l.cutsceneTime = r.number("cutsceneTime", 5.0f, 0.0f, 120.0f);
    l.cutScene = r.flag("cutScene", false);
    l.mergedCutScene = r.flag("mergedCutScene", false);
    l.cutsceneSpeed = r.number("cutsceneSpeed", 1.0f, 0.25f, 4.0f);
    // Looks for the key, because the value alone cannot tell a speed of 1 that was written down
    // from the fallback.
    if (r.has("cutsceneSpeed") && !l.cutScene) r.fail("cutsceneSpeed", "the level has no cut-scene");
    l.onlyChase = r.flag("onlyChase", false);
    if (r.has("bus")) l.bus = escort(r.child("bus"));
    // Must follow the spawn above, which is its fallback.
    l.playerTarget = r.has("playerTarget") ? r.vector("playerTarget") : l.spawnPosition;
    // Only a level with a spawn can be an area. A mission comes with `at` and skips this block, so
    // the calls from level() to freeRoam() and back go no deeper than one mission.
    if (!at && (r.has("freeRoam") || r.has("endless"))) {
        if (r.has("freeRoam") && r.has("endless"))
            r.fail("endless", "an area is free roaming or endless, not both");
        if (r.has("steps")) r.fail("steps", "an area's missions have the steps, the area has none");
        if (r.has("freeRoam")) l.freeRoam = freeRoam(r.child("freeRoam"));
        if (r.has("endless")) l.endless = endless(r.child("endless"));
        // An area leaves here with an empty step list; the code below demands at least one step.
        return l;
    }
    const Reader steps = r.child("steps");
    // Has its own wording for an empty list, so countOf on the next line only adds the upper
    // limit.
    if (!steps.isArray() || steps.size() == 0) steps.fail("", "a level needs at least one step");
    countOf(steps, 1, kMostSteps, "step");
    for (size_t i = 0; i < steps.size(); ++i) l.steps.push_back(step(steps.at(i)));
    // Needs the finished level: its rules combine the steps with onlyChase and the bus.
    checkLevel(r, l);
    return l;
}

ZoneDescription zone(const Reader& r) {
    if (!r.isObject()) r.fail("", "expected {\"position\": [x, y, z], \"radius\": ...}");
    return {r.vector("position"), r.number("radius", 4.0f, 0.5f, 100.0f)};
}

// Hands the same list back so that the call can be wrapped in countOf. The result refers to the
// caller's Reader and must not outlive it.
const Reader& nonEmptyList(const Reader& list, const char* what) {
    if (!list.isArray() || list.size() == 0) list.fail("", std::string("needs at least one ") + what);
    return list;
}

FreeRoamDescription freeRoam(const Reader& r) {
    if (!r.isObject()) r.fail("", "expected {\"waitTime\": ..., \"missions\": [...]}");
    FreeRoamDescription f;
    f.waitTime = r.integer("waitTime", 10, 1, 3600);
    const Reader missions = r.child("missions");
    countOf(nonEmptyList(missions, "mission"), 1, kMostMissions, "mission");
    for (size_t i = 0; i < missions.size(); ++i) {
        const Reader m = missions.at(i);
        if (!m.isObject()) m.fail("", "expected a mission object");
        // Refused aloud, because level() does not look at "spawn" when it is given a position.
        if (m.has("spawn")) m.fail("spawn", "a free-mode mission starts where the player is");
        FreeMissionDescription d;
        if (m.has("zone")) d.zone = zone(m.child("zone"));
        d.call = m.flag("call", false);
        // Without a zone or a call nothing could start the mission.
        if (!d.zone && !d.call) m.fail("zone", "a mission needs a zone, \"call\": true, or both");
        // A mission offered by call alone gets the origin as its place. That is still a value, not
        // an empty optional, so level() treats it as a mission and does not ask for a spawn.
        d.level = level(m, d.zone ? d.zone->position : engine::Vector3{});
        f.missions.push_back(std::move(d));
    }
    return f;
}

EndlessDescription endless(const Reader& r) {
    if (!r.isObject()) r.fail("", "expected {\"spots\": [...], \"missions\": [...]}");
    EndlessDescription e;
    const Reader spots = r.child("spots");
    countOf(nonEmptyList(spots, "start spot"), 1, kMostSpots, "start spot");
    for (size_t i = 0; i < spots.size(); ++i) e.spots.push_back(zone(spots.at(i)));
    const Reader missions = r.child("missions");
    countOf(nonEmptyList(missions, "mission"), 1, kMostMissions, "mission");
    for (size_t i = 0; i < missions.size(); ++i) {
        const Reader m = missions.at(i);
        if (!m.isObject()) m.fail("", "expected a mission object");
        EndlessMissionDescription d;
        d.briefing = m.text("briefing");
        const Reader details = m.child("details");
        // Exactly three, because a line is known by its place in the list; this holds even for a
        // mission without a chase.
        if (!details.isArray() || details.size() != 3)
            details.fail("", "the checklist has three lines: the siren, the chase, the objectives");
        for (size_t k = 0; k < details.size(); ++k) d.details.push_back(details.at(k).asText());
        d.points = m.vectors("objectives", true, kMostPoints);
        // Without this key chaseCar stays empty, which marks a mission with no car to catch.
        if (m.has("chase")) {
            const Reader chase = m.child("chase");
            d.chaseCar = chase.vector("position");
            d.chaseYaw = chase.number("yaw", 0.0f, -360.0f, 360.0f);
            d.chaseDistance = chase.number("distance", 12.0f, 1.0f, 1000.0f);
        }
        e.missions.push_back(std::move(d));
    }
    return e;
}

}  // namespace

ModeTableLoad parseModeTable(const std::string& source, const std::string& text) {
    ModeTable table;
    const std::string error = engine::content::readContent(source, text, [&](const Reader& root) {
        root.expectObject("expected an object with \"mode\" and \"levels\"");
        // Checks the range only. Whether the number fits the file's name is for loadAll to
        // compare, since `source` serves just for messages here.
        table.mode = root.integer("mode", kBikeMode, kModeCount);
        const Reader levels = root.child("levels");
        if (!levels.isArray() || levels.size() == 0) levels.fail("", "a mode needs at least one level");
        if (levels.size() > 20) levels.fail("", "a mode holds at most 20 levels");
        for (size_t i = 0; i < levels.size(); ++i) {
            // The mode is read before the levels because the checks below depend on it, and
            // level() is not told which mode it reads for.
            table.levels.push_back(level(levels.at(i)));
            if (table.levels.back().freeRoam && table.mode != kFreeMode)
                levels.at(i).fail("freeRoam", "only free mode (mode 4) has free roaming");
            // Refers into the level just added. The next push_back may move the levels, so the
            // reference must not be kept beyond this pass.
            const auto& steps = table.levels.back().steps;
            const bool riding = table.mode == kBikeMode || table.mode == kJeepMode || table.mode == kHeliMode;
            for (size_t k = 0; k < steps.size(); ++k) {
                if (steps[k].kind == StepDescription::Kind::Stop && !riding)
                    levels.at(i).child("steps").at(k).fail("kind",
                                                           "gang cars are run down from a vehicle: only "
                                                           "bike, jeep and heli levels have stop steps");
            }
        }
    });
    // The lambda fills `table` as it goes, so after an error it may hold some of the levels; it is
    // dropped here and the caller gets the message alone.
    if (!error.empty()) return {std::nullopt, error};
    return {std::move(table), {}};
}

ModeTableLoad loadModeTable(const std::string& path) {
    std::string error;
    const auto text = engine::AtomicFile::read(path, &error, 4u << 20);
    if (!text) return {std::nullopt, error};
    return parseModeTable(path, *text);
}

}  // namespace patrol
