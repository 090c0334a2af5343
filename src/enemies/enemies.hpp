#pragma once
/// Enemies and the dog: the game's enemy soldiers, their health bars, the crosshair check, enemy
/// vehicles, and the police dog the player plays in dog mode.
namespace patrol {}
