#pragma once
/// Fighting on foot: the player's controller and its controls, guns and their selection, aim
/// assist, grenades and melee, pickups, ladders, and the effects shots and blasts leave.
namespace patrol {}
