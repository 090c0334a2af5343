/*
 * Builds an arrow from three gold cubes and connects it to the level's objectives. Its nested
 * objects split the work: the root carries the scripts, the pointer is the transform
 * ObjectivePointer is given to aim, and the shape below it holds a fixed tilt. Keeping the tilt on
 * its own object means that turning the pointer does not overwrite it.
 */
#include "scenes/prefabs/objective_arrow_prefab.hpp"

#include "missions/arrow_look_script.hpp"
#include "missions/level_manager.hpp"
#include "missions/objective_pointer.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "scenes/look/flat_paint.hpp"
#include "scenes/prefabs/layers.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"

namespace patrol::prefab {

namespace {

engine::GameObject& part(engine::Scene& s, const char* name, engine::GameObject& parent, engine::Vector3 at,
                         float yaw, engine::Vector3 size, const engine::MaterialPtr& paint) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kIgnoreRaycast);  // never in the way of a shot
    o.transform().setLocalPosition(at);
    o.transform().setLocalRotation(engine::Quaternion::euler(0.0f, yaw, 0.0f));
    o.transform().setLocalScale(size);
    o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, paint);
    return o;
}

}  // namespace

engine::GameObject& objectiveArrow(engine::Scene& s, engine::GameObject& onFoot, engine::GameObject& officer,
                                   LevelManager& lm) {
    // Made on the first call and shared by every arrow built later.
    static const auto gold = paintOf("ObjectiveArrow", {1.0f, 0.82f, 0.25f, 1.0f});
    auto& arrow = s.createObject("ObjectiveArrow");
    arrow.addComponent<ArrowLookScript>();
    auto& pointer = s.createObject("Pointer", &arrow);
    auto& shape = s.createObject("Shape", &pointer);
    // Nose down, so the camera behind it sees its top rather than its edge.
    shape.transform().setLocalRotation(engine::Quaternion::euler(30.0f, 0.0f, 0.0f));
    // An arrow along the pointer's forward: a shaft and a head of two slanted bars.
    part(s, "Shaft", shape, {0, 0, -0.15f}, 0.0f, {0.14f, 0.1f, 0.7f}, gold);
    // Turned by 45 degrees, this bar runs from about x -0.28, z 0.06 to x 0.04, z 0.38. The right
    // one mirrors it, so the two cross at the nose, ahead of the shaft's end at z 0.2.
    part(s, "HeadLeft", shape, {-0.12f, 0, 0.22f}, 45.0f, {0.14f, 0.1f, 0.45f}, gold);
    part(s, "HeadRight", shape, {0.12f, 0, 0.22f}, -45.0f, {0.14f, 0.1f, 0.45f}, gold);
    auto& aim = arrow.addComponent<ObjectivePointer>();
    aim.onFoot = &onFoot;
    aim.officer = &officer.transform();
    aim.level = &lm;
    aim.pointer = &pointer.transform();
    aim.shape = &shape;
    // Read once, while building: a later change of mode does not reach this flag from here.
    aim.inVehicles = GameManager::Instance().currentMode == kFreeMode;
    return arrow;
}

}  // namespace patrol::prefab
