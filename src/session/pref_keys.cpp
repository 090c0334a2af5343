/*
 * Lists the fixed preference keys for callers that go through them all, and builds the numbered
 * keys from their parts. The tables are filled by hand, so a key added to the header must be added
 * here too.
 */
#include "session/pref_keys.hpp"

#include <array>

namespace patrol::pref {

namespace {
constexpr std::array kIntKeys{
    lastBike,
    lastCar,
    lastBoat,
    lastTruck,
    lastHele,
    lastCop,
    lastGun,
    isFirstTime1,
    olddateyear,
    olddatemonth,
    olddateday,
    olddatehour,
    olddateminit,
    olddatesec,
    continuesDaysPlaying,
    ModeUnlock,
    olddateyear1,
    olddatemonth1,
    olddateday1,
    olddatehour1,
    olddateminit1,
    olddatesec1,
    NO_OF_TIMES_PLAYED,
    RATING_RESPONSE,
    SetName,
    Badge0,
    Badge1,
    Badge2,
    IsAutoFire,
    Cutscene,
    tutorial,
    ConsentAccepted,
    TutorialShown,
};
constexpr std::array kStringKeys{Name};
}  // namespace

// The span views a static table, so it stays valid for the whole run.
std::span<const IntKey> fixedIntKeys() {
    return kIntKeys;
}
std::span<const StringKey> fixedStringKeys() {
    return kStringKeys;
}

std::string badgeKey(int n) {
    return "Badge" + std::to_string(n);
}

// A type outside the enum has an empty name, which leaves the bare item number as the key.
std::string textureKey(ItemType type, int item) {
    return std::string(itemTypeName(type)) + std::to_string(item);
}

std::string textureOwnedKey(ItemType type, int item, int texture) {
    return textureKey(type, item) + "_textureno" + std::to_string(texture);
}

}  // namespace patrol::pref
