#include "scenes/prefabs/dog_prefab.hpp"

#include <cmath>
#include <functional>

#include "enemies/deer_controllers.hpp"
#include "enemies/dog_jaw.hpp"
#include "enemies/dog_water.hpp"
#include "missions/level_manager.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/world.hpp"
#include "platform/navigation/nav_mesh_geometry.hpp"
#include "platform/navigation/nav_mesh_source.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/minimap_picture.hpp"
#include "scenes/look/island_look.hpp"
#include "scenes/prefabs/dog_clips.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/water_prefab.hpp"
#include "scenes/prefabs/world_prefabs.hpp"

namespace patrol::prefab {

namespace {

constexpr float kJawReach = 1.5f;  // how far from the jaw a thing can be taken

// A binding on the level's dog, reached through the level controller each time, so a dog
// destroyed with the pool is never called.
std::function<void()> onDog(LevelManager& lm, void (DeerControllers::*action)()) {
    engine::Ref<LevelManager> ref(&lm);
    return [ref, action] {
        LevelManager* level = ref.get();
        engine::GameObject* dog = level != nullptr ? level->CurrentBike.get() : nullptr;
        if (auto* controller = dog != nullptr ? dog->getComponent<DeerControllers>() : nullptr)
            (controller->*action)();
    };
}

// The pick-up button: the dog takes the nearest thing in reach of its jaw in its mouth and
// carries it from then on.
void pickUp() {
    DogJaw* jaw = DogJaw::instance();
    if (jaw == nullptr) return;
    engine::GameObject* nearest = nullptr;
    float best = kJawReach;
    for (engine::GameObject* thing : jaw->world().findAllWithTag(DogJaw::kPickUpTag)) {
        const float d = engine::Vector3::distance(thing->transform().position(), jaw->transform().position());
        if (d <= best) {
            best = d;
            nearest = thing;
        }
    }
    if (nearest == nullptr) return;
    nearest->transform().setParent(&jaw->transform());
    nearest->transform().setLocalPosition({0, 0, 0.2f});
    if (auto* collider = nearest->getComponent<engine::Collider>()) collider->setEnabled(false);
    jaw->pickbool = true;
    engine::setActive(jaw->pickbtn, false);
}

}  // namespace

void policeDog(engine::Scene& s, engine::GameObject& dog, engine::GameObject& camera,
               engine::GameObject& pickButton) {
    // The controller stands the dog's origin on the floor, so the body sits above it.
    if (auto* capsule = dog.getComponent<engine::CapsuleCollider>()) capsule->setCenter({0, 0.65f, 0});
    auto& animator = dog.addComponent<engine::Animator>();
    animator.addParameter("vertical", engine::AnimatorParameterType::Float);
    animator.addParameter("horizontal", engine::AnimatorParameterType::Float);
    animator.addParameter("onAir", engine::AnimatorParameterType::Bool);
    for (const char* trigger : {"Attack1", "Attack2", "Creep", "Jump", "Died"})
        animator.addParameter(trigger, engine::AnimatorParameterType::Trigger);
    dogStates(animator);
    auto& controller = dog.addComponent<DeerControllers>();
    controller.attackTargets = 1u << layers::kEnemy;
    controller.camHolder = camera.getComponent<engine::Behaviour>();
    auto& jaw = s.createObject("Jaw", &dog);
    jaw.setLayer(layers::kIgnoreRaycast);
    jaw.transform().setLocalPosition({0, 0.7f, 0.7f});
    auto& mouth = jaw.addComponent<engine::SphereCollider>();
    mouth.setTrigger(true);
    mouth.setRadius(0.8f);
    jaw.addComponent<DogJaw>().pickbtn = &pickButton;
}

engine::GameObject& dogButtons(engine::Scene& s, engine::GameObject& dogControls, LevelManager& lm) {
    struct Binding {
        const char* name;
        const char* label;
        void (DeerControllers::*action)();
        engine::Vector2 at;
    };
    // Two columns left of the HUD's own buttons (positions from the control group's centre).
    const Binding bindings[] = {
        {"Attack1", "Bite", &DeerControllers::Attack1, {1160, 180}},
        {"Attack2", "Pounce", &DeerControllers::Attack2, {920, 180}},
        {"Fly", "Fly", &DeerControllers::FlyBtnPress, {1160, 40}},
        {"Creep", "Creep", &DeerControllers::Creep, {920, 40}},
        {"Jump", "Jump", &DeerControllers::Jump, {1160, -100}},
    };
    for (const Binding& b : bindings) uiButton(s, b.name, dogControls, b.at, b.label, onDog(lm, b.action));
    auto& pick = uiButton(s, "PickUp", dogControls, {920, -100}, "Pick up", pickUp).gameObject();
    pick.setActive(false);
    return pick;
}

void islandMinimap(engine::MinimapPicture& picture) {
    using I = DogIsland;
    // The picture draws its ground and a list of strips: the ground is the sea here, and the
    // island is laid in strips narrow enough that one at the map's edge still reaches into it.
    constexpr float kStrip = 12.0f;
    const engine::Vector3 c = I::kCentre;
    const float half = I::kSide / 2.0f;
    picture.waterFromX = 1e30f;
    picture.ground = {picture.water.r, picture.water.g, picture.water.b, picture.ground.a};
    picture.road = {0x5E / 255.0f, 0x8C / 255.0f, 0x4A / 255.0f, 1.0f};
    picture.roads.clear();
    for (float x = -half + kStrip / 2.0f; x < half; x += kStrip)
        picture.roads.push_back({{c.x + x, 0, c.z - half}, {c.x + x, 0, c.z + half}, kStrip + 0.5f});
}

void dogIsland(engine::Scene& s, engine::GameObject& seaRoot) {
    using I = DogIsland;
    auto& island = s.createObject("Island", &seaRoot);
    const engine::Vector3 c = I::kCentre;
    solidBox(s, "Ground", island, {c.x, I::kHeight - 1.0f, c.z}, {I::kSide, 2.0f, I::kSide},
             engine::NavAreas::kWalkable, layers::kDefault);
    // A kennel yard, a boat house and stacks of crates to run between.
    int n = 0;
    for (const auto& [at, size] : {std::pair{engine::Vector3{-40, 0, 60}, engine::Vector3{14, 5, 10}},
                                   std::pair{engine::Vector3{50, 0, -30}, engine::Vector3{20, 7, 14}},
                                   std::pair{engine::Vector3{-70, 0, -80}, engine::Vector3{8, 3, 8}},
                                   std::pair{engine::Vector3{90, 0, 110}, engine::Vector3{10, 4, 24}},
                                   std::pair{engine::Vector3{20, 0, 150}, engine::Vector3{6, 3, 6}}}) {
        solidBox(s, "Shed" + std::to_string(n++), island,
                 {c.x + at.x, I::kHeight + size.y / 2.0f, c.z + at.z}, size, engine::NavAreas::kNotWalkable,
                 layers::kDefault)
            .setTag("Building");
    }
    // Evidence left lying about, for the dog to carry.
    for (const engine::Vector3 at : {engine::Vector3{-30, 0, 52}, engine::Vector3{44, 0, -16}}) {
        auto& bag = s.createObject("Evidence", &island);
        bag.setTag(DogJaw::kPickUpTag);
        bag.setLayer(layers::kIgnoreRaycast);
        bag.transform().setPosition({c.x + at.x, I::kHeight + 0.2f, c.z + at.z});
        bag.transform().setLocalScale({0.4f, 0.4f, 0.4f});
        auto& box = bag.addComponent<engine::BoxCollider>();
        box.setTrigger(true);
        bag.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);
    }
    dressIsland(s, island);
    // The water round the island drowns a dog and fails an officer on foot.
    deadlyWater(s, "SeaWater", seaRoot, {0, 0, 0}, 2000.0f, 2000.0f).addComponent<DogWater>();
}

}  // namespace patrol::prefab
