// Free mode's and the endless missions' areas in the level tables: the shipped ones load, and a
// bad value names the file, the entry and the field.
#include <gtest/gtest.h>

#include "content/level_table.hpp"

using namespace patrol;

namespace {

// Mission and spot counts are checked as minimums, so adding more to the shipped table keeps this
// passing. The wait time and the three checklist lines are exact, and the order matters: the city
// is the first level and the endless area the second.
TEST(AreaTables, FreeModeShipsAFreeRoamCityAndAnEndlessArea) {
    const auto load = loadModeTable(std::string(PC_SOURCE_DIR) + "/content/levels/mode4.json");
    // The table is dereferenced below, so a failed load has to end the test here, with the
    // loader's own message.
    ASSERT_TRUE(load.table) << load.error;
    ASSERT_GE(load.table->levels.size(), 2u);
    const LevelDescription& roam = load.table->levels[0];
    // The area is an optional part of a level, so its presence is asserted before it is read.
    ASSERT_TRUE(roam.freeRoam);
    int zones = 0, calls = 0;
    for (const auto& m : roam.freeRoam->missions) {
        // A mission that has both a zone and a call counts in both totals.
        zones += m.zone ? 1 : 0;
        calls += m.call ? 1 : 0;
        EXPECT_FALSE(m.level.steps.empty()) << m.level.name;
    }
    EXPECT_GE(zones, 2);
    EXPECT_GE(calls, 2);
    EXPECT_EQ(roam.freeRoam->waitTime, 10);
    const LevelDescription& endless = load.table->levels[1];
    ASSERT_TRUE(endless.endless);
    EXPECT_GE(endless.endless->spots.size(), 2u);
    EXPECT_GE(endless.endless->missions.size(), 2u);
    for (const auto& m : endless.endless->missions) EXPECT_EQ(m.details.size(), 3u);
}

// Puts together small level tables from shared pieces of JSON, each with something wrong in it,
// and compares the whole error text. A change to the wording or to the path in a message has to be
// repeated here.
TEST(AreaTables, ABadValueNamesTheFileTheEntryAndTheField) {
    struct Case {
        std::string json;
        const char* error;
    };
    // These pieces are lists of members without their outer braces, so that they can be joined
    // with commas inside a larger object.
    const std::string spawn = R"("name": "A", "spawn": {"position": [0,0,0]})";
    const std::string steps = R"("steps": [{"kind": "checkpoints", "points": [[0,0,1]]}])";
    // Wraps an area in a mode 4 table with one level. `"endless": {}` becomes a level with a name,
    // a spawn and that endless member. The text passed in must hold at least one member, because a
    // comma is put before it.
    auto mode4 = [&](const std::string& area) {
        return R"({"mode": 4, "levels": [{)" + spawn + ", " + area + "}]}";
    };
    // A mission that is valid by itself: the call alone is enough, without a zone.
    const std::string mission = R"({"name": "M", "call": true, )" + steps + "}";
    const std::string endlessMission =
        R"({"briefing": "B", "details": ["a", "b", "c"], "objectives": [[0,0,1]]})";
    // Most cases differ from a loading table in a single value. Where spots and missions are both
    // empty, the expected message shows that the spots are reported first. The chase case cuts the
    // final brace off endlessMission, adds a chase member and closes the object again.
    const Case cases[] = {
        {mode4(R"("freeRoam": {"missions": []})"),
         "m.json.levels[0].freeRoam.missions: needs at least one mission"},
        {mode4(R"("freeRoam": {"waitTime": 0, "missions": [)" + mission + "]}"),
         "m.json.levels[0].freeRoam.waitTime: must be between 1 and 3600"},
        {mode4(R"("freeRoam": {"missions": [{"name": "M", )" + steps + "}]}"),
         "m.json.levels[0].freeRoam.missions[0].zone: a mission needs a zone, \"call\": true, or both"},
        {mode4(R"("freeRoam": {"missions": [{"name": "M", "zone": {"position": [0,0]}, )" + steps + "}]}"),
         "m.json.levels[0].freeRoam.missions[0].zone.position: expected [x, y, z]"},
        {mode4(R"("freeRoam": {"missions": [{"name": "M", "zone": {"position": [0,0,0], "radius": 0}, )" +
               steps + "}]}"),
         "m.json.levels[0].freeRoam.missions[0].zone.radius: must be between 0.5 and 100, not 0"},
        {mode4(R"("freeRoam": {"missions": [{"name": "M", "call": true}]})"),
         "m.json.levels[0].freeRoam.missions[0].steps: missing"},
        {mode4(R"("freeRoam": {"missions": [{"name": "M", "call": true, "spawn": {"position": [0,0,0]}, )" +
               steps + "}]}"),
         "m.json.levels[0].freeRoam.missions[0].spawn: a free-mode mission starts where the player is"},
        {mode4(R"("freeRoam": {"missions": [)" + mission + "]}, " + steps),
         "m.json.levels[0].steps: an area's missions have the steps, the area has none"},
        {R"({"mode": 1, "levels": [{)" + spawn + R"(, "freeRoam": {"missions": [)" + mission + "]}}]}",
         "m.json.levels[0].freeRoam: only free mode (mode 4) has free roaming"},
        {mode4(R"("freeRoam": {"missions": [)" + mission + R"(]}, "endless": {})"),
         "m.json.levels[0].endless: an area is free roaming or endless, not both"},
        {mode4(R"("endless": {"spots": [], "missions": []})"),
         "m.json.levels[0].endless.spots: needs at least one start spot"},
        {mode4(
             R"("endless": {"spots": [{"position": [0,0,0]}], "missions": [{"briefing": "B", "details": ["a"], "objectives": [[0,0,1]]}]})"),
         "m.json.levels[0].endless.missions[0].details: the checklist has three lines: the siren, the chase, "
         "the "
         "objectives"},
        {mode4(
             R"("endless": {"spots": [{"position": [0,0,0]}], "missions": [{"briefing": "B", "details": ["a", "b", 3], "objectives": [[0,0,1]]}]})"),
         "m.json.levels[0].endless.missions[0].details[2]: expected text"},
        {mode4(
             R"("endless": {"spots": [{"position": [0,0,0]}], "missions": [{"briefing": "B", "details": ["a", "b", "c"], "objectives": []}]})"),
         "m.json.levels[0].endless.missions[0].objectives: must not be empty"},
        {mode4(R"("endless": {"spots": [{"position": [0,0,0]}], "missions": [)" +
               endlessMission.substr(0, endlessMission.size() - 1) +
               R"(, "chase": {"position": [1,0,1], "distance": -2}}]})"),
         "m.json.levels[0].endless.missions[0].chase.distance: must be between 1 and 1000, not -2"},
    };
    for (const auto& c : cases) {
        // The text is parsed from memory; "m.json" is just the name that the error messages begin
        // with.
        const auto load = parseModeTable("m.json", c.json);
        EXPECT_FALSE(load.table) << c.json;
        EXPECT_EQ(load.error, c.error) << c.json;
    }
    // And the well-formed areas load.
    const auto roam = parseModeTable("m.json", mode4(R"("freeRoam": {"missions": [)" + mission + "]}"));
    // Shows that the shared pieces are valid, so the refusals above come from what each case
    // changed. It also shows that waitTime may be left out.
    EXPECT_TRUE(roam.table) << roam.error;
    const auto endless = parseModeTable(
        "m.json",
        mode4(R"("endless": {"spots": [{"position": [0,0,0]}], "missions": [)" + endlessMission + "]}"));
    EXPECT_TRUE(endless.table) << endless.error;
}

}  // namespace
