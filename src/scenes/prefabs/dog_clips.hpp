#pragma once
// The police dog's motions, keyed on the nodes of its model ("PoliceDog", the root, for the whole
// body; "Body", "Head", "LegF..." and "LegR..." for the front and rear pairs, "Tail"): the dog
// object itself belongs to its physics body, so the clips turn the model on it.
#include "platform/animation/animator.hpp"

namespace patrol::prefab {

/// Gives the dog's animator its states: Idle (the tail wagging) and, one on each trigger,
/// Bite ("Attack1"), Pounce ("Attack2"), Creep, Jump and Died, which it never leaves.
void dogStates(engine::Animator& animator);

}  // namespace patrol::prefab
