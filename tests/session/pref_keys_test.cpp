/*
 * Pins the names, types and defaults of the preference keys, because a changed spelling would make
 * the game look past values that players already have stored. Built keys are compared with literal
 * strings. Fixed keys are written out by hand in a table, which is checked first against the
 * constants and then against the registries fixedIntKeys and fixedStringKeys.
 */
#include "session/pref_keys.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <variant>

namespace {

using namespace patrol;

TEST(PrefKeys, BuiltKeysJoinTheTypeNameTheItemAndTheTextureWithoutPadding) {
    EXPECT_EQ(pref::textureKey(ItemType::Bike, 3), "Bike3");
    EXPECT_EQ(pref::textureOwnedKey(ItemType::Car, 2, 4), "Car2_textureno4");
    // Numbers are joined as plain decimals, so 12 gives hele12, with no leading zeros for smaller
    // ones such as Bike3.
    EXPECT_EQ(pref::textureKey(ItemType::hele, 12), "hele12");
    EXPECT_EQ(pref::textureOwnedKey(ItemType::Charactor, 10, 1), "Charactor10_textureno1");
    EXPECT_EQ(pref::badgeKey(0), "Badge0");
    // The computed key and the fixed constant must name the same entry, or a badge written through
    // one would not be seen through the other.
    EXPECT_EQ(pref::badgeKey(2), pref::Badge2.name);
    EXPECT_EQ(pref::kTextureDefault, 1);
    EXPECT_EQ(pref::kTextureOwnedDefault, 0);
}

TEST(PrefKeys, ItemTypeNamesKeepTheirSpellingAndOrder) {
    const char* names[] = {"Bike", "Car", "Boat", "Truck", "Charactor", "Gun", "hele"};
    // The cast ties each name to its numeric value, so reordering the enumerators fails here even
    // if every name survives.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(itemTypeName(static_cast<ItemType>(i)), names[i]);
        EXPECT_EQ(itemTypeFromName(names[i]), static_cast<ItemType>(i));
    }
    // Lookup is case-sensitive, and an unknown name gives an empty optional instead of some
    // default type.
    EXPECT_FALSE(itemTypeFromName("Hele").has_value());
}

// Every fixed key of the game: its name, its type and the default a reader assumes, each beside
// the constant the code reads it through.
using Default = std::variant<int, std::string_view>;  // the type is the alternative
// Holds the hand-written expectation beside what the constant really says. The string views do not
// own their text, so it has to outlive the table.
struct KeyRow {
    std::string_view name;
    Default expected;
    std::string_view constantName;
    Default constantDefault;
};
// The overload is picked by the key's own type, so a row that gives a number for a string key, or
// text for an integer key, does not compile.
KeyRow row(const pref::IntKey& k, std::string_view name, int expected) {
    return {name, expected, k.name, k.defaultValue};
}
KeyRow row(const pref::StringKey& k, std::string_view name, std::string_view expected) {
    return {name, expected, k.name, k.defaultValue};
}

TEST(PrefKeys, EveryFixedKeyHasItsNameTypeAndDefaultAndIsListedOnce) {
    using namespace pref;
    const KeyRow table[] = {
        row(lastBike, "lastBike", 1),
        row(lastCar, "lastCar", 1),
        row(lastBoat, "lastBoat", 1),
        row(lastTruck, "lastTruck", 1),
        row(lastHele, "lastHele", 1),
        row(lastCop, "lastCop", 1),
        row(lastGun, "lastGun", 1),
        row(isFirstTime1, "isFirstTime1", 0),
        row(olddateyear, "olddateyear", 0),
        row(olddatemonth, "olddatemonth", 0),
        row(olddateday, "olddateday", 0),
        row(olddatehour, "olddatehour", 0),
        row(olddateminit, "olddateminit", 0),
        row(olddatesec, "olddatesec", 0),
        row(continuesDaysPlaying, "continuesDaysPlaying", 0),
        row(ModeUnlock, "ModeUnlock", 0),
        row(olddateyear1, "olddateyear1", 0),
        row(olddatemonth1, "olddatemonth1", 0),
        row(olddateday1, "olddateday1", 0),
        row(olddatehour1, "olddatehour1", 0),
        row(olddateminit1, "olddateminit1", 0),
        row(olddatesec1, "olddatesec1", 0),
        row(NO_OF_TIMES_PLAYED, "NO_OF_TIMES_PLAYED", 0),
        row(RATING_RESPONSE, "RATING_RESPONSE", 2),
        row(SetName, "SetName", 0),
        row(Name, "Name", "Deridi"),
        row(Badge0, "Badge0", 0),
        row(Badge1, "Badge1", 0),
        row(Badge2, "Badge2", 0),
        row(IsAutoFire, "IsAutoFire", 0),
        row(Cutscene, "Cutscene", 0),
        row(tutorial, "tutorial", 0),
        row(ConsentAccepted, "ConsentAccepted", 0),
        row(TutorialShown, "TutorialShown", 0),
    };
    std::map<std::string_view, Default> expected;
    for (const KeyRow& r : table) {
        EXPECT_EQ(r.constantName, r.name);
        EXPECT_EQ(r.constantDefault, r.expected) << r.name;
        // emplace reports false when the name is already there, which catches a row pasted twice
        // that the map would otherwise hide.
        EXPECT_TRUE(expected.emplace(r.name, r.expected).second) << "listed twice in the table: " << r.name;
    }
    // 33 integer keys and one string key, Name. A new fixed key needs a row above and a higher
    // count here.
    EXPECT_EQ(expected.size(), 34u);

    // The registries the store's readers go through hold exactly these keys, once each.
    std::map<std::string_view, Default> listed;
    // Both registries fill one map, so a name listed in both as an integer and as a string is
    // caught as well.
    for (const auto& k : fixedIntKeys()) EXPECT_TRUE(listed.emplace(k.name, k.defaultValue).second) << k.name;
    for (const auto& k : fixedStringKeys())
        EXPECT_TRUE(listed.emplace(k.name, k.defaultValue).second) << k.name;
    // Fails on a missing key, an extra one or a different default. Variants holding different
    // types never compare equal, so the type is checked too.
    EXPECT_EQ(listed, expected);
}

}  // namespace
