#pragma once
// How each kind of prefab looks: the model file its MeshRenderer draws (content/models), where
// the model sits on the object, and which of its nodes turn. The prefabs keep their colliders and
// shapes; a model that is missing draws the shape as before.
#include <string>
#include <string_view>

namespace engine {
class GameObject;
class LineRenderer;
class Transform;
class Scene;
namespace traffic {
class TrafficSpawner;
}
namespace weaponkit {
class RayFirer;
}
}  // namespace engine

namespace patrol::prefab {

/// The prefab kinds that have a model.
enum class Look {
    Bike,  // with a variant: the bike model (0..4)
    SpeedBoat,
    PoliceDog,
    PoliceCar,
    CityCar,  // with a variant: the street car model (0..3)
    GangCar,
    Bus,
    Jeep,
    Helicopter,
    PoliceOfficer,
    GangMember,
    Civilian,  // with a variant (0..2)
    Soldier,
};

/// The model file of a look (without ".glb").
std::string modelOf(Look look, int variant = 0);
/// Sets the model on the object's MeshRenderer (adding one when it has none) and the parts that
/// turn; vehicles with police lamps get their lit lamps and lights.
void dress(engine::GameObject& object, Look look, int variant = 0);
/// The model a gun of the weapon list is drawn with, by its kind (or, with none that has a
/// model, by its name): "pistol", "shotgun", "machine_gun", "minigun", "rocket_launcher", else
/// "rifle".
std::string gunModelOf(std::string_view kind, std::string_view name);
/// Draws a gun of the player's rig with its model. The stand-in parts stay (the reload moves
/// the magazine, the muzzle flash and shell port sit on them) but are no longer drawn; a second
/// pistol ("LeftPistol") gets a model of its own, in the left hand of `body` (the character; may
/// be null).
void dressGun(engine::GameObject& gun, const std::string& model, const engine::Transform* body = nullptr);
/// Lets the character's model hold a drawn gun out in its raised right hand, the guns under
/// `gunRig` pointed where the shots of `aimRay` go.
void dressGunHand(engine::GameObject& character, engine::weaponkit::RayFirer* aimRay = nullptr,
                  engine::Transform* gunRig = nullptr);
/// Draws a pickup with its model, standing on the ground `lift` below the object's origin and
/// turning slowly so it catches the eye; the stand-in shape ("Model") is no longer drawn.
void dressPickup(engine::GameObject& pickup, const std::string& model, float lift, float scale = 1.0f);
/// Gives a checkpoint its marker look: the glowing strip, an arrow over it seen from afar, and
/// sparkles from its particle object.
void dressCheckpoint(engine::GameObject& checkpoint, engine::GameObject& particle, bool finishLine);
/// A marker a chase gate puts over itself: a glowing see-through panel.
void dressGateMarker(engine::GameObject& marker);
/// The route line to the objective: a glowing band along the road.
void dressRouteLine(engine::LineRenderer& line);
/// Street cars of the traffic package built with the street car models.
void dressTraffic(engine::traffic::TrafficSpawner& spawner);

}  // namespace patrol::prefab
