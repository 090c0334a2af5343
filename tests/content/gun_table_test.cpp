/*
 * Checks that the gun table loads from the shipped file, that fields left out take defaults, and
 * that bad input is refused with an exact message. The table helper builds a seven-gun list with
 * one entry swapped, so a case spells out just the gun it is about. BadCase carries such a text
 * and its expected error into the GunTableErrors tests, which parse from memory under the name
 * "guns.json".
 */
#include "content/gun_table.hpp"
#include "support/case_name.hpp"

#include <gtest/gtest.h>

namespace {

// Seven guns of which the one at `index` is replaced by `gun`.
std::string table(int index, const std::string& gun) {
    // table(1, "X") gives Gun0, X, Gun2 and so on up to Gun6. An index outside 0 to 6, such as -1,
    // matches no entry and leaves all seven guns plain.
    std::string out = R"({"guns": [)";
    for (int i = 0; i < 7; ++i) {
        if (i > 0) out += ",";
        out += i == index ? gun : R"({"name": "Gun)" + std::to_string(i) + R"("})";
    }
    return out + "]}";
}

struct BadCase {
    std::string name;
    std::string json;
    // Empty means the text is not JSON at all, and then only the start of the message is compared.
    std::string error;
};

class GunTableErrors : public ::testing::TestWithParam<BadCase> {};

}  // namespace

TEST(GunTable, TheShippedTableLoadsWithItsSevenGuns) {
    const patrol::GunTableLoad load = patrol::loadGunTable(std::string(PC_SOURCE_DIR) + "/content/guns.json");
    ASSERT_TRUE(load.table) << load.error;
    // Asserted before guns[0] and guns[3] are read, since a shorter list would be read past its
    // end.
    ASSERT_EQ(load.table->guns.size(), 7u);
    EXPECT_EQ(load.table->guns[0].kind, "shooter");
    EXPECT_EQ(load.table->guns[3].kind, "shotgun");
    EXPECT_GT(load.table->guns[3].projectiles, 1);
}

TEST(GunTable, MissingFieldsTakeTheGunDefaults) {
    // Index -1 replaces nothing, so each gun has just a name and everything else comes from the
    // defaults.
    const patrol::GunTableLoad load = patrol::parseGunTable("guns.json", table(-1, ""));
    ASSERT_TRUE(load.table) << load.error;
    const patrol::GunTuning& g = load.table->guns[2];
    EXPECT_EQ(g.name, "Gun2");
    EXPECT_EQ(g.kind, "shooter");
    EXPECT_FLOAT_EQ(g.damage, 50.0f);
    EXPECT_EQ(g.magazine, 20);
    EXPECT_EQ(g.reserve, 200);
}

TEST_P(GunTableErrors, ABadValueNamesTheFileTheEntryAndTheField) {
    const patrol::GunTableLoad load = patrol::parseGunTable("guns.json", GetParam().json);
    EXPECT_FALSE(load.table);
    if (GetParam().error.empty()) {
        // rfind with position 0 can match only at the very start, so this tests for a prefix. What
        // follows it is left open.
        EXPECT_EQ(load.error.rfind("guns.json: not valid JSON", 0), 0u) << load.error;
    } else {
        EXPECT_EQ(load.error, GetParam().error);
    }
}

// The index given to table is the one that must appear in the message: table(4, "12") puts a bare
// number in the fifth place and the error names guns[4]. Two rules go beyond a single range: the
// list must have exactly seven guns, and aimFOV may not exceed normalFOV, as 80 does against 60.
INSTANTIATE_TEST_SUITE_P(
    GunTable, GunTableErrors,
    ::testing::Values(
        BadCase{"NotJson", "{guns", ""},
        BadCase{"NoGunList", R"({"weapons": []})", "guns.json.guns: missing"},
        BadCase{
            "SixGuns",
            R"({"guns": [{"name":"a"},{"name":"a"},{"name":"a"},{"name":"a"},{"name":"a"},{"name":"a"}]})",
            "guns.json.guns: must list the 7 guns of the save file, not 6"},
        BadCase{"AGunThatIsNotAnObject", table(4, "12"), "guns.json.guns[4]: expected a gun object"},
        BadCase{"NoName", table(1, R"({"damage": 5})"), "guns.json.guns[1].name: missing"},
        BadCase{"UnknownKind", table(2, R"({"name": "Laser", "kind": "laser"})"),
                "guns.json.guns[2].kind: unknown gun kind 'laser' (shooter, dual_pistol, shotgun, minigun, "
                "machine_gun or rocket_launcher)"},
        BadCase{"EmptySound", table(1, R"({"name": "R", "sound": ""})"),
                "guns.json.guns[1].sound: must not be empty"},
        BadCase{"NegativeDamage", table(0, R"({"name": "P", "damage": -1})"),
                "guns.json.guns[0].damage: must be between 0 and 100000, not -1"},
        BadCase{"TextForANumber", table(6, R"({"name": "R", "range": "far"})"),
                "guns.json.guns[6].range: expected a number"},
        BadCase{"FractionalMagazine", table(3, R"({"name": "S", "magazine": 7.5})"),
                "guns.json.guns[3].magazine: expected a whole number"},
        BadCase{"EmptyMagazine", table(3, R"({"name": "S", "magazine": 0})"),
                "guns.json.guns[3].magazine: must be between 1 and 1000"},
        BadCase{"TooManyPellets", table(3, R"({"name": "S", "projectiles": 100})"),
                "guns.json.guns[3].projectiles: must be between 1 and 32"},
        BadCase{"AimWiderThanTheView", table(5, R"({"name": "M", "aimFOV": 80, "normalFOV": 60})"),
                "guns.json.guns[5].aimFOV: must not be wider than normalFOV"},
        BadCase{"InstantFire", table(5, R"({"name": "M", "fireTime": 0})"),
                "guns.json.guns[5].fireTime: must be between 0.02 and 10, not 0"}),
    testing_support::caseName<BadCase>);
