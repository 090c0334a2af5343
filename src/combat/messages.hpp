#pragma once
// The names of the messages that travel between the guns, the inventory, explosions and
// whatever can be hit. Senders and handlers both use these constants, so a name is spelt once.
#include "platform/core/message.hpp"

namespace patrol {

/// Damage dealt to what was hit (float), sent upwards from the collider that was hit.
inline constexpr engine::MessageName kDamage{"Damage"};
/// A gun is drawn.
inline constexpr engine::MessageName kDoNormal{"doNormal"};
/// A gun is put away.
inline constexpr engine::MessageName kDoRetract{"doRetract"};
/// An ammunition pickup was collected.
inline constexpr engine::MessageName kPickAmmo{"pickAmmo"};
/// A gun kicks back after a shot.
inline constexpr engine::MessageName kDoRecoil{"dorecoil"};
/// An explosion tells what it reached that the player's grenade caused it.
inline constexpr engine::MessageName kHasPlayerFiredGrenade{"HasPlayerFiredGrenade"};
/// The grenade thrower throws.
inline constexpr engine::MessageName kThrowStuff{"throwstuff"};
/// The melee weapon strikes.
inline constexpr engine::MessageName kMelee{"melee"};

}  // namespace patrol
