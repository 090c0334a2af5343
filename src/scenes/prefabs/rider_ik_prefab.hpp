#pragma once
// The rider astride a bike holds its bars and rests on its pegs whoever the officer is: the
// rider's animator turns the arms and legs each frame to the grip and footrest points of the
// seat (QuadBikeIK), from the sitting pose the rider was built in.
namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace patrol::prefab {

/// Pins rider model `character` (1-based, as the model generator makes the officers) under
/// `seat` to the seat's grips and pegs, which are made on the seat the first time.
void pinRiderToBars(engine::Scene& s, engine::GameObject& seat, engine::GameObject& rider, int character);

}  // namespace patrol::prefab
