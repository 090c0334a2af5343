#pragma once
// Every key the game keeps in the preference store, with the value a reader assumes when the
// key is absent. Readers and writers use these names, never their own literals, so that a key
// is spelt once. Item numbers and texture numbers are 1-based and written without padding.
#include <span>
#include <string>
#include <string_view>

#include "session/item_type.hpp"

namespace patrol::pref {

/// An integer key and its default.
struct IntKey {
    std::string_view name;
    int defaultValue;
};
/// A string key and its default.
struct StringKey {
    std::string_view name;
    std::string_view defaultValue;
};

// Last selections (item numbers).
inline constexpr IntKey lastBike{"lastBike", 1};
inline constexpr IntKey lastCar{"lastCar", 1};
inline constexpr IntKey lastBoat{"lastBoat", 1};
inline constexpr IntKey lastTruck{"lastTruck", 1};
inline constexpr IntKey lastHele{"lastHele", 1};
inline constexpr IntKey lastCop{"lastCop", 1};
inline constexpr IntKey lastGun{"lastGun", 1};

// Daily reward.
inline constexpr IntKey isFirstTime1{"isFirstTime1", 0};
inline constexpr IntKey olddateyear{"olddateyear", 0};
inline constexpr IntKey olddatemonth{"olddatemonth", 0};
inline constexpr IntKey olddateday{"olddateday", 0};
inline constexpr IntKey olddatehour{"olddatehour", 0};
inline constexpr IntKey olddateminit{"olddateminit", 0};
inline constexpr IntKey olddatesec{"olddatesec", 0};
inline constexpr IntKey continuesDaysPlaying{"continuesDaysPlaying", 0};

// Timed mode unlock: 0 not started, 1 counting down, 2 unlocked; then the start of the countdown.
inline constexpr IntKey ModeUnlock{"ModeUnlock", 0};
inline constexpr IntKey olddateyear1{"olddateyear1", 0};
inline constexpr IntKey olddatemonth1{"olddatemonth1", 0};
inline constexpr IntKey olddateday1{"olddateday1", 0};
inline constexpr IntKey olddatehour1{"olddatehour1", 0};
inline constexpr IntKey olddateminit1{"olddateminit1", 0};
inline constexpr IntKey olddatesec1{"olddatesec1", 0};

// Rating prompt. RATING_RESPONSE: 1 rate now, 2 later, 3 no.
inline constexpr IntKey NO_OF_TIMES_PLAYED{"NO_OF_TIMES_PLAYED", 0};
inline constexpr IntKey RATING_RESPONSE{"RATING_RESPONSE", 2};

// Profile.
inline constexpr IntKey SetName{"SetName", 0};
inline constexpr StringKey Name{"Name", "Deridi"};
inline constexpr IntKey Badge0{"Badge0", 0};
inline constexpr IntKey Badge1{"Badge1", 0};
inline constexpr IntKey Badge2{"Badge2", 0};

// One-time flags and switches.
inline constexpr IntKey IsAutoFire{"IsAutoFire", 0};
inline constexpr IntKey Cutscene{"Cutscene", 0};
inline constexpr IntKey tutorial{"tutorial", 0};
inline constexpr IntKey ConsentAccepted{"ConsentAccepted", 0};
inline constexpr IntKey TutorialShown{"TutorialShown", 0};

/// Every fixed integer key, in the order above.
std::span<const IntKey> fixedIntKeys();
/// Every fixed string key.
std::span<const StringKey> fixedStringKeys();

// Built keys.
/// Default of a badge counter.
inline constexpr int kBadgeDefault = 0;
/// Default of a chosen-texture key: texture 1.
inline constexpr int kTextureDefault = 1;
/// Default of a texture-owned key: not bought (texture 1 is owned without a key).
inline constexpr int kTextureOwnedDefault = 0;

/// "Badge" + n.
std::string badgeKey(int n);
/// The texture chosen for item n of a type: type name + n ("Bike3").
std::string textureKey(ItemType type, int item);
/// Whether texture k of item n was bought: type name + n + "_textureno" + k ("Car2_textureno4").
std::string textureOwnedKey(ItemType type, int item, int texture);

}  // namespace patrol::pref
