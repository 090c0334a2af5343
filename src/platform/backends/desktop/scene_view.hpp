#pragma once
// What the 3D pass draws this frame, gathered from the world without touching OpenGL: the main
// camera's matrices and one item per active, enabled MeshRenderer on a layer the camera sees.
//
// Two choices of this renderer, since scenes are made of primitives with no mesh assets:
// - A shape fits the object's own solid collider of the same kind (a cube its BoxCollider, a
//   capsule its CapsuleCollider or CharacterController, a sphere its SphereCollider): the
//   prefabs give a box its size through its collider, so that is the size it is drawn at.
// - Textures carry no pixels, so a textured surface takes a colour derived from the texture's
//   name (each paint looks different and always the same); a renderer without a material takes
//   one from its object's name without trailing digits, so "Block7" and "Block8" match.
#include <string_view>
#include <vector>

#include "platform/backends/desktop/render_math.hpp"
#include "platform/math/color.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::desktop {

/// One shape to draw.
struct DrawItem {
    PrimitiveType shape = PrimitiveType::Cube;
    Mat4 model;
    Color color;
};

/// The 3D pass of one frame.
struct SceneView {
    bool hasCamera = false;
    Mat4 view;
    Mat4 projection;
    Vector3 cameraPosition;
    float farPlane = 1000.0f;
    std::vector<DrawItem> items;
};

/// Gathers the main camera's view of `world` for a picture of width / height `aspect`.
SceneView collectSceneView(World& world, float aspect);

/// A stable, clearly coloured but not garish colour for a name.
Color colorFromName(std::string_view name);
/// The colour a renderer is drawn with (see the note above).
Color surfaceColor(const MeshRenderer& renderer);
/// Local matrix that fits the unit shape to the object's collider of the same kind (identity
/// when it has none).
Mat4 shapeFit(const GameObject& object, PrimitiveType shape);

}  // namespace engine::desktop
