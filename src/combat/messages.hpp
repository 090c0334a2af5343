#pragma once
// The names of the messages that travel between the guns, the inventory, explosions and
// whatever can be hit. They are the weapon kit's names, so the game's senders and handlers and
// the kit's components can never spell one differently.
#include "platform/packages/weaponkit/weapon_messages.hpp"

namespace patrol {

/// Damage dealt to what was hit (float), sent upwards from the collider that was hit.
inline constexpr engine::MessageName kDamage = engine::weaponkit::kDamage;
/// A gun is drawn.
inline constexpr engine::MessageName kDoNormal = engine::weaponkit::kDoNormal;
/// A gun is put away.
inline constexpr engine::MessageName kDoRetract = engine::weaponkit::kDoRetract;
/// An ammunition pickup was collected (int rounds).
inline constexpr engine::MessageName kPickAmmo = engine::weaponkit::kPickAmmo;
/// Kicks a camera-rotation component's view (float degrees).
inline constexpr engine::MessageName kDoRecoil = engine::weaponkit::kDoRecoil;
/// An explosion tells what it reached whether the player's grenade caused it.
inline constexpr engine::MessageName kHasPlayerFiredGrenade = engine::weaponkit::kHasPlayerFiredGrenade;
/// The grenade thrower throws.
inline constexpr engine::MessageName kThrowStuff = engine::weaponkit::kThrowStuff;
/// The melee weapon strikes.
inline constexpr engine::MessageName kMelee = engine::weaponkit::kMelee;

}  // namespace patrol
