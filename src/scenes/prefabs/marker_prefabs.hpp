#pragma once
// The marks levels and missions leave on the street: a trigger the player drives or walks into,
// the flat mark painted on the ground under it and its icon on the minimap.
#include <string>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/math/color.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {
class MinimapItem;
}

namespace patrol::prefab {

/// An object `name` under `parent` at world point `at`, on the trigger layer, with a trigger
/// sphere of `radius` raised a metre off the ground.
engine::GameObject& triggerSphere(engine::Scene& s, engine::GameObject& parent, const std::string& name,
                                  engine::Vector3 at, float radius);

/// A mark on the ground under `parent` ("Marker"): a `shape` `width` by `depth` and a few
/// centimetres thick, just above the street so it never flickers in it.
engine::GameObject& groundMarker(engine::Scene& s, engine::GameObject& parent, engine::PrimitiveType shape,
                                 float width, float depth, const engine::MaterialPtr& paint);

/// A round ground mark of `radius` in one colour.
engine::GameObject& groundDisc(engine::Scene& s, engine::GameObject& parent, float radius,
                               const engine::Color& colour, const std::string& material);

/// `o`'s icon on the minimap, kept on the map's edge while it is out of view.
engine::MinimapItem& mapIcon(engine::GameObject& o, const char* sprite, const engine::Color& colour);

}  // namespace patrol::prefab
