#include "scenes/prefabs/touch_pads_prefab.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "input/multiple_pads.hpp"
#include "input/touch_pads.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/math/color.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/layers.hpp"
#include "vehicles/heli_movement.hpp"
#include "vehicles/heli_movement_multiple_pads.hpp"

namespace patrol::prefab {

namespace {
using engine::Vector3;

// Where the pads sit on a 1920 x 1080 screen, pixels from its centre (y up), and their reach,
// under every field of view (TouchPads sets them back as the view narrows). They are laid out in
// the on-foot view (the guns' normal field of view), where they have always stood.
constexpr float kLeftX = -544.0f;
constexpr float kRightX = 507.5f;
constexpr float kPadY = -272.0f;
constexpr float kReachPixels = 136.0f;
constexpr float kFieldOfView = 65.0f;
// Under the pads the lift range (0 to 15) spans sinking to climbing: a body of 1 kg hovers at 9.8.
constexpr float kPadFlightMass = 1.0f;

// Metres at the pads' depth per pixel of a 1080-pixel-high screen.
float metresPerPixel() {
    const float halfHeight = kPadDepth * std::tan(kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    return halfHeight / (engine::Screen::kDefaultHeight / 2.0f);
}

engine::MaterialPtr padPaint(const char* name, engine::Color c) {
    auto m = std::make_shared<engine::Material>(name, "Unlit");
    m->setColor(c);
    return m;
}

// One pad: its fixed centre with the ring a thumb sees, and the knob the thumb moves, whose
// collider (tagged for the pad) takes the touches that begin on the pad.
void pad(engine::Scene& s, engine::GameObject& holder, const char* side, const char* tag, float x,
         engine::Ref<engine::Transform>& centre, engine::Ref<engine::Transform>& knob,
         std::vector<engine::Ref<engine::GameObject>>& visuals) {
    const float m = metresPerPixel();
    const float reach = kReachPixels * m;
    const Vector3 at{x * m, kPadY * m, 0.0f};
    auto& base = s.createObject(std::string(side) + "Pad_Static", &holder);
    base.setLayer(layers::kUi);
    base.transform().setLocalPosition(at);
    auto& ring = s.createObject("Ring", &base);
    ring.setLayer(layers::kUi);
    ring.transform().setLocalEulerAngles({90, 0, 0});  // the disc's face towards the camera
    ring.transform().setLocalScale({2 * reach, 0.002f, 2 * reach});
    auto& ringLook = ring.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder,
                                                             padPaint("PadRing", {0.1f, 0.15f, 0.2f, 0.5f}));
    ringLook.castShadows = false;
    ringLook.receiveShadows = false;
    auto& thumb = s.createObject(std::string(side) + "Pad", &holder);
    thumb.setLayer(layers::kUi);
    thumb.setTag(tag);
    thumb.transform().setLocalPosition(at + Vector3{0, 0, -0.002f});
    auto& grip = thumb.addComponent<engine::BoxCollider>();
    grip.setTrigger(true);
    grip.setSize({2 * reach, 2 * reach, 0.01f});
    auto& dot = s.createObject("Knob", &thumb);
    dot.setLayer(layers::kUi);
    dot.transform().setLocalEulerAngles({90, 0, 0});
    dot.transform().setLocalScale({0.9f * reach, 0.004f, 0.9f * reach});
    auto& dotLook = dot.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cylinder,
                                                           padPaint("PadKnob", {0.9f, 0.95f, 1.0f, 0.8f}));
    dotLook.castShadows = false;
    dotLook.receiveShadows = false;
    centre = &base.transform();
    knob = &thumb.transform();
    visuals.emplace_back(&ring);
    visuals.emplace_back(&dot);
}
}  // namespace

TouchPadsRig touchPads(engine::Scene& s, const std::vector<engine::Ref<engine::GameObject>>& helicopters) {
    // The pads take touches only: nothing in the world collides with them or trips over them.
    auto& physics = s.world().service<engine::PhysicsWorld>();
    for (int layer = 0; layer < 32; ++layer) physics.ignoreLayerCollision(layers::kUi, layer);

    auto& root = s.createObject("TouchPads");
    auto& holder = s.createObject("Pads", &root);
    holder.setLayer(layers::kUi);
    holder.transform().setLocalPosition({0, 0, kPadDepth});
    auto& pads = holder.addComponent<MultiplePads>();
    pads.Radi = kReachPixels * metresPerPixel();
    auto& touch = root.addComponent<TouchPads>();
    touch.pads = &pads;
    touch.holder = &holder;
    touch.layoutFieldOfView = kFieldOfView;
    touch.layoutDepth = kPadDepth;
    pad(s, holder, "left", MultiplePads::kLeftPadTag, kLeftX, pads.leftPad_Static, pads.leftPad,
        touch.visuals);
    pad(s, holder, "right", MultiplePads::kRightPadTag, kRightX, pads.rightPad_Static, pads.rightPad,
        touch.visuals);
    // The read-outs are for trying the pads out; players never see them.
    auto& readouts = s.createObject("Readouts", &root);
    readouts.setActive(false);
    engine::Ref<engine::Text>* labels[] = {&pads.txt, &pads.txtS, &pads.txtG, &pads.txtE};
    const char* names[] = {"Touches", "Grabbed", "Values", "Ended"};
    for (size_t i = 0; i < 4; ++i)
        *labels[i] = &s.createObject(names[i], &readouts).addComponent<engine::Text>();

    for (const auto& ref : helicopters) {
        engine::GameObject* heli = ref.get();
        if (heli == nullptr) continue;
        auto* axes = heli->getComponent<HeliMovement>();
        auto& flight = heli->addComponent<HeliMovement_MultiplePads>();
        flight.pads = &pads;
        if (axes != nullptr) {
            flight.helix = axes->helix;
            flight.limAngleX = axes->limAngleX;
            flight.limitAngleZ = axes->limitAngleZ;
        }
        flight.setEnabled(false);
        const auto* body = heli->getComponent<engine::Rigidbody>();
        touch.helicopters.push_back({axes, &flight, body != nullptr ? body->mass() : 1.0f, kPadFlightMass});
    }
    return {&touch, &pads, &holder};
}

}  // namespace patrol::prefab
