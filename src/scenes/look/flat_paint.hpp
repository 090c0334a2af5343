#pragma once
// A material of one colour, named for what it paints: the look of the game's plain shapes.
#include <string>

#include "platform/math/color.hpp"
#include "platform/render/material.hpp"

namespace patrol::prefab {

/// A new material called `name` in the standard shader, coloured `colour`.
engine::MaterialPtr paintOf(const std::string& name, engine::Color colour);

}  // namespace patrol::prefab
