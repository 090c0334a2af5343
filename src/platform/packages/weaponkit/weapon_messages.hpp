#pragma once
// The names of the messages the weapon kit sends and answers. The game's own code uses the same
// constants (combat/messages.hpp re-exports them), so each name is spelt once.
#include "platform/core/message.hpp"

namespace engine::weaponkit {

/// Damage dealt to what was hit (float), sent upwards from the collider that was hit. The hit
/// point, where there is one, is in the HitReport while the message is delivered.
inline constexpr MessageName kDamage{"Damage"};
/// A gun is drawn.
inline constexpr MessageName kDoNormal{"doNormal"};
/// A gun is put away.
inline constexpr MessageName kDoRetract{"doRetract"};
/// Rounds collected from an ammunition pickup (int), broadcast to the collector's guns.
inline constexpr MessageName kPickAmmo{"pickAmmo"};
/// Kicks the view of a camera-rotation component up by the given degrees (float).
inline constexpr MessageName kDoRecoil{"dorecoil"};
/// An explosion tells what it reached whether the player caused it (bool).
inline constexpr MessageName kHasPlayerFiredGrenade{"HasPlayerFiredGrenade"};
/// The grenade thrower throws.
inline constexpr MessageName kThrowStuff{"throwstuff"};
/// The melee weapon strikes.
inline constexpr MessageName kMelee{"melee"};

}  // namespace engine::weaponkit
