// The level tables: the shipped ones load, and a bad value names the file, entry and field.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content/level_table.hpp"

using namespace patrol;

namespace {

// Each file must load, carry the mode number in its name and hold at least five levels. Mode 4 is
// not in the list, so a change to that mode is not covered here. The ASSERT ends the whole test at
// the first file that fails to load, printing the loader's error; the later dereference of mode 1
// depends on that.
TEST(LevelTables, TheShippedModesLoadAndCoverEveryKindOfLevel) {
    for (int mode : {1, 2, 3, 5, 6}) {
        const auto load = loadModeTable(std::string(PC_SOURCE_DIR) + "/content/levels/mode" +
                                        std::to_string(mode) + ".json");
        ASSERT_TRUE(load.table) << load.error;
        EXPECT_EQ(load.table->mode, mode);
        EXPECT_GE(load.table->levels.size(), 5u);
    }
    // Mode 1 is loaded a second time because the tables from the loop are gone by now. The loop
    // has already asserted that this file loads, so the optional result is dereferenced without
    // another check.
    const auto bike = *loadModeTable(std::string(PC_SOURCE_DIR) + "/content/levels/mode1.json").table;
    // The flags are OR-ed over the whole bike table, so one level or step with a feature is enough
    // to set its flag. Removing the last level of a kind from mode 1 is what makes the test fail.
    bool timed = false, cut = false, bus = false, race = false, chase = false, kills = false;
    for (const auto& l : bike.levels) {
        timed |= l.isTimeBased();
        cut |= l.cutScene;
        bus |= l.bus.has_value();
        for (const auto& s : l.steps) {
            race |= s.kind == StepDescription::Kind::Race;
            chase |= s.kind == StepDescription::Kind::Chase;
            kills |= s.kind == StepDescription::Kind::Kills;
        }
    }
    // The six flags share one expectation, so a failure does not say which kind is missing.
    EXPECT_TRUE(timed && cut && bus && race && chase && kills);
}

// The counts run over modes 1 and 2 together, so one mode may supply the gunmen and the other the
// soldiers.
TEST(LevelTables, TheShippedKillStepsAreFoughtAgainstSoldiersThatShootBack) {
    int gunmen = 0, soldiers = 0;
    for (int mode : {1, 2}) {
        const auto table = *loadModeTable(std::string(PC_SOURCE_DIR) + "/content/levels/mode" +
                                          std::to_string(mode) + ".json")
                                .table;
        for (const auto& l : table.levels) {
            for (const auto& s : l.steps) {
                // A kills step keeps its enemies in points, while other kinds of step have them,
                // if at all, in gang. A chase that ends with three gang members therefore counts
                // three here, and its own points are ignored.
                const size_t enemies =
                    s.kind == StepDescription::Kind::Kills ? s.points.size() : s.gang.size();
                // A step with nobody to fight is skipped, so its enemy kind is neither checked nor
                // counted.
                if (enemies == 0) continue;
                // The tally that follows has just two buckets, and whatever is not a Soldier goes
                // to gunmen. This expectation is what keeps a Target from passing as a gunman
                // unnoticed.
                EXPECT_NE(s.enemy, StepDescription::Enemy::Target) << l.name;
                (s.enemy == StepDescription::Enemy::Soldier ? soldiers : gunmen) += static_cast<int>(enemies);
            }
        }
    }
    // Both kinds of enemy must appear somewhere in the two modes, so turning the last soldier step
    // into a gunman step fails here.
    EXPECT_GT(gunmen, 0);
    EXPECT_GT(soldiers, 0);
}

// The two steps differ in the enemy field: the first leaves it out and must get the default, the
// second names a soldier and may therefore list cover.
TEST(LevelTables, AKillStepWithoutAnEnemyKindHasGunmen) {
    const auto load = parseModeTable(
        "m.json",
        R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "kills", "targets": [[0,0,1]]}, {"kind": "kills", "targets": [[0,0,1]], "enemy": "soldier", "cover": [[2,0,2]]}]}]})");
    // The lines below index into the table, so a parse failure has to stop the test here.
    ASSERT_TRUE(load.table) << load.error;
    const auto& steps = load.table->levels[0].steps;
    EXPECT_EQ(steps[0].enemy, StepDescription::Enemy::Gunman);
    EXPECT_EQ(steps[1].enemy, StepDescription::Enemy::Soldier);
    // The size is asserted before cover[0] is read; with an EXPECT an empty list would be indexed
    // anyway.
    ASSERT_EQ(steps[1].cover.size(), 1u);
    EXPECT_FLOAT_EQ(steps[1].cover[0].x, 2.0f);
}

// Dog, jeep and heli mode are full chapters: twenty levels, most of several steps, that mix
// checkpoint chains, steps on foot, chases, races, escorts and timed runs, later levels longer
// than the first ones, and spread over the island or the city. The dog's attacks are animations
// only, so no dog level asks for a kill; the officer of the jeep and the helicopter fights.
TEST(LevelTables, DogJeepAndHeliModesAreFullChaptersAndTheDogIsNeverSentToKill) {
    for (int mode : {3, 5, 6}) {
        // The trace adds the mode to each failure in this pass of the loop, since most
        // expectations below do not name it.
        SCOPED_TRACE("mode " + std::to_string(mode));
        const auto load = loadModeTable(std::string(PC_SOURCE_DIR) + "/content/levels/mode" +
                                        std::to_string(mode) + ".json");
        ASSERT_TRUE(load.table) << load.error;
        const auto& levels = load.table->levels;
        EXPECT_EQ(levels.size(), 20u);
        int chained = 0, timed = 0;
        // Steps of the first five levels (n 0 to 4) add up in firstSteps and those from n = 15 on
        // in lastSteps. The levels in between go to lastSteps too, but with 0, so they do not
        // affect the comparison. With twenty levels this sets five against five.
        size_t firstSteps = 0, lastSteps = 0;
        bool race = false, chase = false, chain = false, onFoot = false, kills = false, bus = false;
        // The bounding box of the step points. South and north start at opposite extremes, so the
        // first point replaces both; west and east start at 0, so the x extent takes in x = 0.
        // Points with x from 100 to 300 give an extent of 300. If a mode had no points, north -
        // south would be hugely negative and the spread check would fail.
        float west = 0.0f, east = 0.0f, south = 1e9f, north = -1e9f;
        for (size_t n = 0; n < levels.size(); ++n) {
            const auto& l = levels[n];
            // A level counts as chained from two steps up.
            chained += l.steps.size() >= 2 ? 1 : 0;
            timed += l.isTimeBased() ? 1 : 0;
            (n < 5 ? firstSteps : lastSteps) += n < 5 || n >= 15 ? l.steps.size() : 0;
            bus |= l.bus.has_value();
            for (const auto& s : l.steps) {
                race |= s.kind == StepDescription::Kind::Race;
                chase |= s.kind == StepDescription::Kind::Chase;
                // Single checkpoints do not count as a chain; one step must hold at least four
                // points.
                chain |= s.kind == StepDescription::Kind::Checkpoints && s.points.size() >= 4;
                onFoot |= s.onFoot;
                // A fight counts whether it is a kills step or a gang at the end of another step.
                // Testing the kind alone would let a dog level with a gang through.
                kills |= s.kind == StepDescription::Kind::Kills || !s.gang.empty();
                EXPECT_FALSE(s.pages.empty()) << l.name << ": every step has its instructions";
                // The measured area comes from the points of the steps alone; spawn positions, car
                // routes and the bus route add nothing to it.
                for (const auto& p : s.points) {
                    west = std::min(west, p.x);
                    east = std::max(east, p.x);
                    south = std::min(south, p.z);
                    north = std::max(north, p.z);
                }
            }
        }
        EXPECT_GE(chained, 10) << "most levels chain several steps";
        EXPECT_GE(timed, 4);
        // The comparison is strict: equal totals fail, so adding steps to an early level can
        // require more in the last five.
        EXPECT_GT(lastSteps, firstSteps) << "the last five levels ask for more than the first five";
        EXPECT_TRUE(race && chase && chain && bus) << "a varied mode";
        EXPECT_TRUE(onFoot) << "a step on foot";
        // The island is 360 m across; the city 600 m and the harbour beyond.
        const float spread = mode == 3 ? 250.0f : 450.0f;
        // Both axes must reach the limit separately, so a long narrow strip of levels does not
        // pass.
        EXPECT_GE(east - west, spread);
        EXPECT_GE(north - south, spread);
        // This is an equality, so it works both ways: mode 3 must have no fight at all, and modes
        // 5 and 6 must each have at least one.
        EXPECT_EQ(kills, mode != 3);
    }
}

TEST(LevelTables, ABadValueNamesTheFileTheEntryAndTheField) {
    // One bad document and the message it must produce. A null error marks a document that is not
    // JSON, where just the start of the message is compared.
    struct Case {
        std::string json;
        const char* error;
    };
    // The inside of a valid level without its braces, so that a case can put one bad field in
    // front of it and close the level itself. Since the rest is valid, the reported error must
    // come from the added field.
    const std::string ok =
        R"("name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "checkpoints", "points": [[0,0,1]]}])";
    // Several documents break more than one rule, which fixes the order of the checks. Mode 9 with
    // no levels reports the mode; a level without a name and without steps reports the name; a
    // two-number position comes before empty steps. Numbers sit outside their limits: the rival's
    // route ends at z = 90 with the finish at 100, and the bus stops at z = 50, 30 m short of a
    // destination whose distance is 15. A ladder checkpoint at height 1 over a foot at 0 is under
    // the 2 m minimum.
    const Case cases[] = {
        {R"({"mode": 9, "levels": []})", "m.json.mode: must be between 1 and 6"},
        {R"({"mode": 1})", "m.json.levels: missing"},
        {R"({"mode": 1, "levels": []})", "m.json.levels: a mode needs at least one level"},
        {R"({"mode": 1, "levels": [{"spawn": {"position": [0,0,0]}, "steps": []}]})",
         "m.json.levels[0].name: missing"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0]}, "steps": []}]})",
         "m.json.levels[0].spawn.position: expected [x, y, z]"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": []}]})",
         "m.json.levels[0].steps: a level needs at least one step"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "fly"}]}]})",
         "m.json.levels[0].steps[0].kind: unknown step kind 'fly' (checkpoints, kills, chase, race or stop)"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "stop", "cars": []}]}]})",
         "m.json.levels[0].steps[0].cars: needs at least one car"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "stop"}]}]})",
         "m.json.levels[0].steps[0].cars: missing"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "stop", "cars": [{"route": [[0,0,9]]}]}]}]})",
         "m.json.levels[0].steps[0].cars[0].route: needs at least two way-points"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "stop", "cars": [[0,0,9]]}]}]})",
         "m.json.levels[0].steps[0].cars[0]: expected {\"route\": [...], \"speed\": ...}"},
        {R"({"mode": 2, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "stop", "cars": [{"route": [[0,0,9],[0,0,99]]}]}]}]})",
         "m.json.levels[0].steps[0].kind: gang cars are run down from a vehicle: only bike, jeep and heli "
         "levels "
         "have stop steps"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "stop", "cars": [{"route": [[0,0,9],[0,0,99]]}], "helicopter": {"position": [0,30,0], "height": 20, "distance": 15}}]}]})",
         "m.json.levels[0].steps[0].helicopter.distance: must be more than the height, or it never comes "
         "close enough to stop"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "stop", "cars": [{"route": [[0,0,9],[0,0,99]]}], "helicopter": {"height": 20}}]}]})",
         "m.json.levels[0].steps[0].helicopter.position: missing"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "kills", "targets": [[0,0,1]], "helicopter": {"position": [0,30,0]}}]}]})",
         "m.json.levels[0].steps[0].helicopter: only a stop step has the gang's helicopter"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "race", "finish": [0,0,50], "enemyCar": {"route": [[0,0,0],[0,0,90]]}, "cars": []}]}]})",
         "m.json.levels[0].steps[0].cars: only a stop step has gang cars"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "kills", "targets": []}]}]})",
         "m.json.levels[0].steps[0].targets: must not be empty"},
        {std::string(R"({"mode": 1, "levels": [{"timeLimit": 12.5, )") + ok + "}]}",
         "m.json.levels[0].timeLimit: must be whole seconds"},
        {std::string(R"({"mode": 1, "levels": [{"cutsceneSpeed": 1.5, )") + ok + "}]}",
         "m.json.levels[0].cutsceneSpeed: the level has no cut-scene"},
        {std::string(R"({"mode": 1, "levels": [{"cutScene": true, "cutsceneSpeed": 0, )") + ok + "}]}",
         "m.json.levels[0].cutsceneSpeed: must be between 0.25 and 4, not 0"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase"}]}]})",
         "m.json.levels[0].steps[0].target: a chase needs either a target or a destination"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase", "destination": [0,0,9], "gates": [[0,0,5]]}]}]})",
         "m.json.levels[0].steps[0].gates: gates open behind a chased car; this chase has none"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase", "target": {"route": [[0,0,9],[0,0,99]]}, "gang": [[1,0,1]], "gates": [[0,0,50]]}]}]})",
         "m.json.levels[0].steps[0].gates: a chase that ends with a gang has no gates: give the gates a "
         "chase step of their own"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "race", "finish": [0,0,1], "enemyCar": {"route": [[0,0,0]]}}]}]})",
         "m.json.levels[0].steps[0].enemyCar.route: needs at least two way-points"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "race", "finish": [0,0,100], "enemyCar": {"route": [[6,0,0],[6,0,90]]}}]}]})",
         "m.json.levels[0].steps[0].enemyCar.route: the rival's route must cross the finish line, or the "
         "race cannot be lost"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase", "target": {"route": [[0,0,9],[0,0,99]]}}]}]})",
         "m.json.levels[0].steps[0].gang: a chase that is not a pure chase ends with a gang to fight: give "
         "it one"},
        {R"({"mode": 1, "levels": [{"name": "L", "onlyChase": true, "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase", "target": {"route": [[0,0,9],[0,0,99]]}, "gang": [[1,0,1]]}]}]})",
         "m.json.levels[0].steps[0].gang: a pure chase ends with the arrest, so its gang would never come "
         "out"},
        {std::string(R"({"mode": 1, "levels": [{"bus": {"route": [[0,0,0],[0,0,50]]}, )") + ok + "}]}",
         "m.json.levels[0].bus: the bus starts with the level: the first step must be a chase to its "
         "destination"},
        {R"({"mode": 1, "levels": [{"name": "L", "onlyChase": true, "bus": {"route": [[0,0,0],[0,0,50]]}, "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase", "destination": [0,0,80], "distance": 15}]}]})",
         "m.json.levels[0].bus.route: the bus's route must end within the first step's distance of its "
         "destination"},
        {R"({"mode": 1, "levels": [{"name": "L", "onlyChase": true, "bus": {"route": [[0,0,0],[0,0,80]], "leash": 2}, "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase", "destination": [0,0,80]}]}]})",
         "m.json.levels[0].bus.leash: must be between 10 and 500, not 2"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "kills", "targets": [[0,0,1]], "enemy": "ninja"}]}]})",
         "m.json.levels[0].steps[0].enemy: unknown enemy 'ninja' (gunman, soldier or target)"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "kills", "targets": [[0,0,1]], "enemy": 3}]}]})",
         "m.json.levels[0].steps[0].enemy: expected text"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "kills", "targets": [[0,0,1]], "cover": [[1,0,1]]}]}]})",
         "m.json.levels[0].steps[0].cover: only soldiers take cover"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "kills", "targets": [[0,0,1]], "enemy": "soldier", "cover": [[1,0]]}]}]})",
         "m.json.levels[0].steps[0].cover[0]: expected [x, y, z]"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "chase", "destination": [0,0,9], "enemy": "gunman"}]}]})",
         "m.json.levels[0].steps[0].enemy: a chase without a gang has no enemies"},
        {R"({"mode": 1, "levels": [{"name": "L", "spawn": {"position": [0,0,1e999]}, "steps": []}]})",
         "m.json: a number is out of range ([json.exception.out_of_range.406] number overflow parsing "
         "'1e999')"},
        {R"({"mode": 4, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "checkpoints", "points": [[0,8,3]], "ladder": {"foot": [0,0,0]}}]}]})",
         "m.json.levels[0].steps[0].ladder: a ladder is climbed on foot: the step needs \"onFoot\": true"},
        {R"({"mode": 4, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "checkpoints", "onFoot": true, "points": [[0,1,3]], "ladder": {"foot": [0,0,0]}}]}]})",
         "m.json.levels[0].steps[0].ladder.foot: the checkpoints stand 1.000000 m over the ladder's foot; a "
         "ladder climbs 2 to 40 m"},
        {R"({"mode": 4, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "checkpoints", "onFoot": true, "points": [[0,8,3], [0,9,5]], "ladder": {"foot": [0,0,0]}}]}]})",
         "m.json.levels[0].steps[0].ladder.foot: the checkpoints up a ladder stand on one roof, at one "
         "height"},
        {R"({"mode": 4, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "checkpoints", "onFoot": true, "points": [[0,8,3], [0,8,50]], "ladder": {"foot": [0,0,0]}}]}]})",
         "m.json.levels[0].steps[0].ladder.foot: a checkpoint stands more than 30 m from the ladder's foot"},
        {R"({"mode": 4, "levels": [{"name": "L", "spawn": {"position": [0,0,0]}, "steps": [{"kind": "checkpoints", "onFoot": true, "points": [[0,8,3]], "ladder": [0,0,0]}]}]})",
         "m.json.levels[0].steps[0].ladder: expected {\"foot\": [x, y, z], \"yaw\": ...}"},
        {"{nope", nullptr},
    };
    // The loop uses EXPECT throughout, so one wrong message does not hide the results of the cases
    // after it.
    for (const auto& c : cases) {
        const std::string& text = c.json;
        const auto load = parseModeTable("m.json", text);
        // The rejected document must leave no table behind, in addition to giving the right
        // message.
        EXPECT_FALSE(load.table) << text;
        if (c.error) {
            // The whole message is compared, path and wording alike, so rewording an error in the
            // loader means changing it here too. The 1e999 case also pins text that comes from the
            // JSON library itself.
            EXPECT_EQ(load.error, c.error);
        } else {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // starts-with test. What follows the prefix is left open.
            EXPECT_EQ(load.error.rfind("m.json: not valid JSON", 0), 0u) << load.error;
        }
    }
}

// A file that cannot be opened has to come back as an ordinary result with an empty table, the
// same way as a bad value does.
TEST(LevelTables, AMissingFileIsAnErrorNotACrash) {
    const auto load = loadModeTable("/nonexistent/mode1.json");
    EXPECT_FALSE(load.table);
    // The message must contain the full path; its other words are free to change.
    EXPECT_NE(load.error.find("/nonexistent/mode1.json"), std::string::npos);
}

}  // namespace

namespace {

// Bike and boat mode are full chapters: twenty levels, most of them chains of several steps,
// every step kind used with its instructions, escorts with a leash a player can lose, and
// levels spread over the city (or the harbour), not a few blocks round the origin.
TEST(LevelTables, BikeAndBoatModesAreFullChaptersOfChainedLevels) {
    // Both modes are held to the same limits; the one difference is where the reach is measured
    // from.
    for (int mode : {1, 2}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const auto load = loadModeTable(std::string(PC_SOURCE_DIR) + "/content/levels/mode" +
                                        std::to_string(mode) + ".json");
        ASSERT_TRUE(load.table) << load.error;
        const auto& levels = load.table->levels;
        EXPECT_EQ(levels.size(), 20u);
        // Chained and timed count levels, while the flags below need a single occurrence each
        // within the mode.
        int chained = 0, timed = 0;
        bool race = false, chase = false, gang = false, kills = false, onFoot = false, chain = false;
        bool bus = false, laterCar = false;
        float reach = 0.0f;
        for (const auto& l : levels) {
            chained += l.steps.size() >= 2 ? 1 : 0;
            timed += l.isTimeBased() ? 1 : 0;
            // Each bus is checked for a positive leash time, and at least one level of the mode
            // must have a bus.
            if (l.bus) {
                bus = true;
                EXPECT_GT(l.bus->leashTime, 0.0f);
            }
            // The index is needed because laterCar looks at a step's place in its level.
            for (size_t k = 0; k < l.steps.size(); ++k) {
                const auto& s = l.steps[k];
                EXPECT_FALSE(s.pages.empty()) << l.name << ": every step has its instructions";
                race |= s.kind == StepDescription::Kind::Race;
                chase |= s.kind == StepDescription::Kind::Chase;
                gang |= !s.gang.empty();
                kills |= s.kind == StepDescription::Kind::Kills;
                onFoot |= s.onFoot;
                chain |= s.kind == StepDescription::Kind::Checkpoints && s.points.size() >= 4;
                // A rival or a chased car in the first step does not count; the mode must have one
                // that belongs to a later step.
                laterCar |= k > 0 && (s.enemyCar || s.target);
                for (const auto& p : s.points) {
                    // Boat levels are measured from x = 400 instead of 0. A point at x = 650
                    // counts as 250, and one at x = 400 as 0; without the shift, points around x =
                    // 400 would already pass the reach check.
                    const float x = mode == 2 ? p.x - 400.0f : p.x;
                    // Reach is the largest single coordinate, not a straight-line distance: a
                    // point at (200, 200) gives 200, not about 283.
                    reach = std::max(reach, std::max(std::fabs(x), std::fabs(p.z)));
                }
            }
        }
        // Twelve levels with two or more steps are required here, two more than for the dog, jeep
        // and heli modes.
        EXPECT_GE(chained, 12) << "most levels chain several steps";
        EXPECT_GE(timed, 3);
        EXPECT_TRUE(race && chase && gang && kills && onFoot && chain && bus && laterCar);
        // One far point on either axis is enough, unlike the spread check of the other modes,
        // which needs both axes.
        EXPECT_GE(reach, 240.0f) << "the levels reach far from the start";
    }
}

}  // namespace
