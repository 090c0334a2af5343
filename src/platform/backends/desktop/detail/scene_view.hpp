#pragma once
// What the 3D pass draws this frame, gathered from the world without touching OpenGL: the main
// camera's matrices, one item per visible part of every active, enabled MeshRenderer on a layer
// the camera sees, the point lights, particles and lines.
//
// Choices of this renderer:
// - A renderer with a model draws the model's parts, each node posed with the renderer's node
//   rotations; one whose model is missing or broken draws its primitive shape (the library has
//   logged why).
// - A primitive fits the object's own solid collider of the same kind (a cube its BoxCollider, a
//   capsule its CapsuleCollider or CharacterController, a sphere its SphereCollider): the
//   prefabs give a box its size through its collider, so that is the size it is drawn at.
// - Textures of primitives carry no pixels, so a textured surface takes a colour derived from the
//   texture's name (each paint looks different and always the same); a renderer without a
//   material takes one from its object's name without trailing digits ("Block7" and "Block8"
//   match).
// - The material's shader picks the surface: "Water", "Streets", "Facade", "Unlit" or, for any
//   other name, the standard lit surface.
// - Nothing farther than the draw distance of the render settings, or outside the view, is kept;
//   nor a model that looks smaller than the settings' smallest drawn size.
// - The light is the render settings' for the night amount of the world's calendar clock; night
//   lights are kept only after dark, dimmed in with the dusk. Point and spot lights are kept
//   apart, each list nearest to the eye first (the renderer takes the first few of each). After
//   dark a faint point light just above the eye keeps what the camera follows in sight.
#include <string_view>
#include <vector>

#include "platform/backends/desktop/detail/render_math.hpp"
#include "platform/math/color.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model.hpp"
#include "platform/render/render_settings.hpp"

namespace engine {
class World;
class GameObject;
}  // namespace engine

namespace engine::desktop {

/// How a surface is shaded.
enum class Surface { Standard, Unlit, Water, Streets, Facade };

/// One shape, or one part of a model, to draw.
struct DrawItem {
    PrimitiveType shape = PrimitiveType::Cube;
    const Model* mesh = nullptr;  // with `part`, instead of the shape
    int part = -1;
    Mat4 model;
    Color color;
    Surface surface = Surface::Standard;
    bool transparent = false;
    bool castShadows = true;
    bool mirrored = false;  // an odd number of negative scales turns the faces inside out
};

/// A point light in the world, or a spot light shining along `direction` within the cone
/// whose half-angle's cosine is `cosCone`.
struct LightItem {
    Vector3 position;
    Color color;
    float range = 10.0f;
    Vector3 direction;
    float cosCone = -1.0f;
};

/// One particle, as drawn.
struct ParticleItem {
    Vector3 position;
    float size = 1.0f;
    Color color;
};

/// A line through points, as drawn.
struct LineItem {
    std::vector<Vector3> points;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor;
    Color endColor;
    bool flat = false;  // lies on the ground instead of facing the camera
};

/// The 3D pass of one frame.
struct SceneView {
    bool hasCamera = false;
    Mat4 view;
    Mat4 projection;
    Vector3 cameraPosition;
    Vector3 cameraForward{0, 0, 1};
    float farPlane = 1000.0f;
    float drawDistance = 1000.0f;
    Lighting light;
    std::vector<DrawItem> items;
    std::vector<LightItem> lights;  // point lights, nearest first
    std::vector<LightItem> spots;   // spot lights, nearest first
    std::vector<ParticleItem> particles;
    std::vector<LineItem> lines;
};

/// Gathers the main camera's view of `world` for a picture of width / height `aspect`.
SceneView collectSceneView(World& world, float aspect);

/// Sorts items into the order they are drawn in. Opaque ones: buildings first, so their depth
/// hides the ground and the water behind them before those big surfaces are shaded (the
/// software renderer pays for every shaded pixel), then by facing and model part or shape, so
/// neighbours can be drawn together, each group nearest first and the group with the nearest
/// item first, so the depth test spares the pixels behind. Transparent ones: farthest first, so
/// each blends over what lies behind it.
void orderForDrawing(std::vector<const DrawItem*>& items, const Vector3& eye, bool transparent);

/// A stable, clearly coloured but not garish colour for a name.
Color colorFromName(std::string_view name);
/// The colour a primitive is drawn with (see the note above).
Color surfaceColor(const MeshRenderer& renderer);
/// The surface the renderer's material asks for.
Surface surfaceOf(const MeshRenderer& renderer);
/// Local matrix that fits the unit shape to the object's collider of the same kind (identity
/// when it has none).
Mat4 shapeFit(const GameObject& object, PrimitiveType shape);
/// Model space of every node of `model`, with the renderer's node rotations applied.
std::vector<Mat4> poseNodes(const Model& model, const MeshRenderer& renderer);

}  // namespace engine::desktop
