#pragma once
// The player's weapons: the guns of the gun table under the first-person camera, the barrel
// they fire through, the grenade hand and the melee blade, the inventory on the character, and
// the gun and ammunition pickups lying in the city.
#include <string>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"
#include "scenes/prefabs/player_prefab.hpp"
#include "scenes/prefabs/weapon_hud_prefab.hpp"

namespace engine {
class GameObject;
class Scene;
namespace weaponkit {
class RayFirer;
}
}  // namespace engine

namespace patrol {
struct GunTable;
class weaponselector;
}  // namespace patrol

namespace patrol::prefab {

struct WeaponRig {
    engine::Ref<weaponselector> inventory;
    engine::Ref<engine::weaponkit::RayFirer> barrel;
    std::vector<engine::Ref<engine::GameObject>> guns;
    engine::Ref<engine::GameObject> thrower, melee;
};

/// Arms the player of `player` with the guns of `guns`: the gun models under its weapon root,
/// the barrel they fire through under its camera (so shots go where the crosshair points, and
/// the camera gets the vertical look), the inventory on the character, bound to `hud`. Without
/// a gun table the player carries nothing.
WeaponRig weaponRig(engine::Scene& s, const PlayerRig& player, const GunTable* guns, const WeaponHud& hud);

/// A gun lying in the city that lends slot `slot` to the player who walks into it, drawn with
/// `model` (a crate when none is given).
engine::GameObject& gunPickup(engine::Scene& s, engine::GameObject& parent, int slot, engine::Vector3 at,
                              const std::string& model = {});
/// A box of `rounds` for the gun in hand.
engine::GameObject& ammoPickup(engine::Scene& s, engine::GameObject& parent, int rounds, engine::Vector3 at);
/// A first-aid box for the player's health.
engine::GameObject& healthPickup(engine::Scene& s, engine::GameObject& parent, engine::Vector3 at);
/// The pickups of the city, behind the first junction: a rifle, a shotgun, an ammunition box
/// and a first-aid box; the guns are drawn with the models of `guns` (may be null).
engine::GameObject& cityPickups(engine::Scene& s, const GunTable* guns);

}  // namespace patrol::prefab
