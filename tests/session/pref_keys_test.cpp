#include "session/pref_keys.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace patrol;

TEST(PrefKeys, BuiltKeysJoinTheTypeNameTheItemAndTheTextureWithoutPadding) {
    EXPECT_EQ(pref::textureKey(ItemType::Bike, 3), "Bike3");
    EXPECT_EQ(pref::textureOwnedKey(ItemType::Car, 2, 4), "Car2_textureno4");
    EXPECT_EQ(pref::textureKey(ItemType::hele, 12), "hele12");
    EXPECT_EQ(pref::textureOwnedKey(ItemType::Charactor, 10, 1), "Charactor10_textureno1");
    EXPECT_EQ(pref::badgeKey(0), "Badge0");
    EXPECT_EQ(pref::badgeKey(2), pref::Badge2.name);
    EXPECT_EQ(pref::kTextureDefault, 1);
    EXPECT_EQ(pref::kTextureOwnedDefault, 0);
}

TEST(PrefKeys, ItemTypeNamesKeepTheirSpellingAndOrder) {
    const char* names[] = {"Bike", "Car", "Boat", "Truck", "Charactor", "Gun", "hele"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(itemTypeName(static_cast<ItemType>(i)), names[i]);
        EXPECT_EQ(itemTypeFromName(names[i]), static_cast<ItemType>(i));
    }
    EXPECT_FALSE(itemTypeFromName("Hele").has_value());
}

TEST(PrefKeys, EveryFixedKeyIsListedOnceWithItsDefault) {
    std::set<std::string_view> names;
    for (const auto& k : pref::fixedIntKeys()) EXPECT_TRUE(names.insert(k.name).second) << k.name;
    for (const auto& k : pref::fixedStringKeys()) EXPECT_TRUE(names.insert(k.name).second) << k.name;
    EXPECT_EQ(names.size(), 34u);
    for (const char* k : {"lastBike", "lastCar", "lastBoat", "lastTruck", "lastHele", "lastCop", "lastGun",
                          "olddateminit", "olddatesec1", "NO_OF_TIMES_PLAYED", "TutorialShown", "Name"}) {
        EXPECT_EQ(names.count(k), 1u) << k;
    }
    EXPECT_EQ(pref::RATING_RESPONSE.defaultValue, 2);
    EXPECT_EQ(pref::lastGun.defaultValue, 1);
    EXPECT_EQ(pref::Name.defaultValue, "Deridi");
    EXPECT_EQ(pref::ModeUnlock.defaultValue, 0);
}

}  // namespace
