/*
 * Assembles the jeeps and helicopters and wires them into the scene's vehicle pools. The last
 * function drives the work: it resolves the saved helicopter paints, builds the vehicles in pairs,
 * then adds the cameras, the helicopter controls, the tutorial and the hand-off shot. Both kinds
 * of vehicle get their lamps, siren, cabin and riders from the same helpers. Vehicles, riders,
 * cameras and the tutorial panel start inactive, so whoever uses the pools must switch on what is
 * in play. Order carries meaning throughout: vehicle n sits at index n - 1, next to the paint of
 * the same index.
 */
#include "scenes/prefabs/mode_vehicle_prefabs.hpp"

#include <algorithm>

#include "content/model_table.hpp"
#include "platform/core/world.hpp"
#include "platform/render/model_spin.hpp"
#include "vehicles/rotor_nodes.hpp"

#include "missions/level_manager.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/clip_library.hpp"
#include "platform/core/game_object.hpp"
#include "platform/packages/carphysics/car_camera.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/controls_text.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/rider_ik_prefab.hpp"
#include "scenes/prefabs/sound_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "session/pref_keys.hpp"
#include "vehicles/hand_off_cut_scene.hpp"
#include "vehicles/heli_movement.hpp"
#include "vehicles/mode_vehicles.hpp"
#include "vehicles/police_lights.hpp"
#include "vehicles/set_biker.hpp"
#include "vehicles/set_hele_texture.hpp"
#include "vehicles/set_wheel_collider.hpp"

namespace patrol::prefab {

namespace {
// A helicopter of 2 kg hovers at a lift of 19.6, about the middle of HeliMovement's range, so
// the lift axis climbs and sinks at much the same rate. The drags keep it from sliding and
// spinning on once the sticks are let go.
constexpr float kHeliMass = 2.0f;
constexpr float kHeliDrag = 0.8f;
constexpr float kHeliAngularDrag = 4.0f;
constexpr float kHeliTilt = 20.0f;  // pitch and roll limits, degrees

// Puts two bare lamp objects 0.4 either side of the centre line, red on the negative x side, and
// hands both to PoliceLights. The height is in the vehicle's own space: 1.8 for the jeep, 2.1 for
// the helicopter.
void lights(engine::Scene& s, engine::GameObject& vehicle, float height) {
    auto& l = vehicle.addComponent<PoliceLights>();
    auto& red = s.createObject("RedLamp", &vehicle);
    red.transform().setLocalPosition({-0.4f, height, 0});
    auto& blue = s.createObject("BlueLamp", &vehicle);
    blue.transform().setLocalPosition({0.4f, height, 0});
    l.redLamp = &red;
    l.blueLamp = &blue;
}
}  // namespace

// Builds every character's model in advance, so changing character is a matter of switching one on
// instead of creating it. Characters count from 1 and the list from 0: police_officer_3 is at
// index 2. If kRiderModels grows, kHeights needs a new entry too; a missing one still compiles but
// counts as height 0, which would take away that rider's offset.
std::vector<engine::Ref<engine::GameObject>> riders(engine::Scene& s, engine::GameObject& seat,
                                                    RiderPose pose) {
    // The officers' heights as the model generator makes them: the hips are at half of it.
    constexpr float kHeights[kRiderModels] = {1.8f, 1.74f, 1.88f, 1.82f, 1.84f};
    // The stand-in capsule's size, should a model not load; the model itself is drawn life-size.
    constexpr engine::Vector3 kStandIn{0.5f, 0.45f, 0.5f};
    const bool bike = pose == RiderPose::Bike;
    std::vector<engine::Ref<engine::GameObject>> models;
    for (int c = 1; c <= kRiderModels; ++c) {
        auto& rider = s.createObject("Rider" + std::to_string(c), &seat);
        rider.transform().setLocalScale(kStandIn);
        auto& look = rider.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Capsule, nullptr);
        look.model = "police_officer_" + std::to_string(c);
        // Cancels the object's own scale so the model keeps its size: on y, 0.45 times 1 / 0.45 is
        // 1.
        look.modelScale = {1.0f / kStandIn.x, 1.0f / kStandIn.y, 1.0f / kStandIn.z};
        // The offset is divided by the y scale because the object's scale shrinks it again. For
        // officer 1, 1.8 * 0.5 / 0.45 gives 2.0 down in local units, which comes out as 0.9, half
        // the height, so the hips land on the seat.
        look.modelOffset = {0, -kHeights[c - 1] * 0.5f / kStandIn.y, 0};
        // Sitting: the thighs forward (a little apart astride a bike), the arms out to the bars
        // or the wheel.
        look.setNodeRotation("LegL", engine::Quaternion::euler(-78.0f, 0.0f, bike ? -10.0f : -3.0f));
        // The right limbs mirror the left ones: the forward pitch is the same and only the
        // sideways angle changes sign.
        look.setNodeRotation("LegR", engine::Quaternion::euler(-78.0f, 0.0f, bike ? 10.0f : 3.0f));
        look.setNodeRotation("ArmL",
                             engine::Quaternion::euler(bike ? -62.0f : -50.0f, bike ? -12.0f : 0.0f, 0.0f));
        look.setNodeRotation("ArmR",
                             engine::Quaternion::euler(bike ? -62.0f : -50.0f, bike ? 12.0f : 0.0f, 0.0f));
        // Only a rider astride a bike is pinned. The jeep and the helicopter use the default Seat
        // pose, so their riders keep the fixed arm angles set above.
        if (bike) pinRiderToBars(s, seat, rider, c);
        rider.setActive(false);
        models.emplace_back(&rider);
    }
    return models;
}

// The vehicles here are tagged "Bike" on their root, so the "Player" tag needs an object of its
// own with its own collider. The centre is in the vehicle's local space.
void cabin(engine::Scene& s, engine::GameObject& vehicle, engine::Vector3 centre, engine::Vector3 size) {
    auto& o = s.createObject("Cabin", &vehicle);
    o.setTag("Player");
    o.setLayer(layers::kVehicle);
    o.transform().setLocalPosition(centre);
    o.addComponent<engine::BoxCollider>().setSize(size);
}

// Starts from the shared car body and adds what makes it a police jeep. The paint is not chosen
// here: the caller sets the material afterwards.
engine::GameObject& jeep(engine::Scene& s, const std::string& name, engine::GameObject* parent) {
    auto& o = car(s, name, parent, {}, 0.0f, 110.0f);
    o.setTag("Bike");
    o.addComponent<setWheelCollider>();
    lights(s, o, 1.8f);
    vehicleSounds(o, kJeepEngine);
    policeSiren(s, o);
    // The box spans y 0.3 to 1.6 and z -1.2 to 0.6, which keeps the driver's seat below, at y 1.2
    // and z 0.2, inside it.
    cabin(s, o, {0, 0.95f, -0.3f}, {1.6f, 1.3f, 1.8f});
    kerbBumps(o, 1.4f);
    dress(o, Look::Jeep);
    auto& seat = s.createObject("DriverSeat", &o);
    seat.transform().setLocalPosition({-0.4f, 1.2f, 0.2f});
    o.addComponent<SetBiker>().Biker = riders(s, seat);
    o.setActive(false);
    return o;
}

// The root carries the hull collider, the body physics, the engine sound and the flight script;
// the tail, rotors, cabin and seat are children and so move with it. The paint material is shared
// by the hull and the tail, so a texture set on it shows on both.
engine::GameObject& heli(engine::Scene& s, const std::string& name, engine::GameObject* parent,
                         const engine::MaterialPtr& paint, const std::vector<engine::TexturePtr>& paints) {
    auto& o = s.createObject(name, parent);
    o.setTag("Bike");
    o.setLayer(layers::kVehicle);
    auto& hull = o.addComponent<engine::BoxCollider>();
    hull.setSize({2.2f, 2.0f, 5.0f});
    // Raising the box by half its height puts the object's origin at the bottom of the hull: it
    // covers y 0 to 2.
    hull.setCenter({0, 1.0f, 0});
    auto& tail = s.createObject("TailBoom", &o);
    tail.setLayer(layers::kVehicle);
    // With a length of 3.5 around z -4.0 the boom runs from -2.25 to -5.75, so it overlaps the
    // hull's rear end at -2.5 and leaves no gap.
    tail.transform().setLocalPosition({0, 1.4f, -4.0f});
    tail.transform().setLocalScale({0.4f, 0.4f, 3.5f});
    tail.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, paint);
    auto& renderer = o.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, paint);
    (void)renderer;
    auto& rb = o.addComponent<engine::Rigidbody>();
    rb.setMass(kHeliMass);
    rb.setCenterOfMass({0, 0.8f, 0});
    rb.drag = kHeliDrag;
    rb.angularDrag = kHeliAngularDrag;
    cabin(s, o, {0, 1.0f, 1.2f}, {1.6f, 1.2f, 1.6f});

    // The hub stays unscaled and the stretch sits on the blade below it, so the transform given to
    // the flight script can turn without distorting the blade. The tail rotor is built the same
    // way.
    auto& rotor = s.createObject("MainRotor", &o);
    rotor.transform().setLocalPosition({0, 2.3f, 0});
    auto& blade = s.createObject("Blade", &rotor);
    blade.transform().setLocalScale({9.0f, 0.05f, 0.3f});
    blade.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);
    auto& tailRotor = s.createObject("TailRotor", &o);
    // The sideways 0.3 clears the boom, which is 0.2 wide on each side of the centre line.
    tailRotor.transform().setLocalPosition({0.3f, 1.6f, -5.7f});
    auto& tailBlade = s.createObject("Blade", &tailRotor);
    tailBlade.transform().setLocalScale({0.05f, 1.4f, 0.2f});
    tailBlade.addComponent<engine::MeshRenderer>(engine::PrimitiveType::Cube, nullptr);

    auto& engineSound = o.addComponent<engine::AudioSource>();
    // HeliMovement bends this source's pitch with the lift itself.
    engineSound.setClip(engine::loadClip(kHeliEngine.clip));
    engineSound.loop = true;
    engineSound.playOnAwake = true;

    auto& flight = o.addComponent<HeliMovement>();
    flight.helix = &rotor.transform();
    flight.helix2 = &tailRotor.transform();
    flight.limAngleX = kHeliTilt;
    flight.limitAngleZ = kHeliTilt;
    // Each helicopter gets the whole paint list, not just its own entry, together with the
    // material its body is drawn with.
    auto& texture = o.addComponent<setHeleTexture>();
    texture.m = paint;
    texture.t = paints;

    auto& seat = s.createObject("PilotSeat", &o);
    seat.transform().setLocalPosition({-0.4f, 1.2f, 1.4f});
    o.addComponent<SetBiker>().Biker = riders(s, seat);
    lights(s, o, 2.1f);
    policeSiren(s, o);
    // Dressing has to come before the ModelSpin lookup: a spin added after it would stay on the
    // object and turn the rotors alongside RotorNodes.
    dress(o, Look::Helicopter);
    // The model's rotors follow the flight's rotor rate, not the showroom's steady spin.
    if (auto* spin = o.getComponent<engine::ModelSpin>()) s.world().destroy(*spin);
    o.addComponent<RotorNodes>().flight = &flight;
    o.setActive(false);
    return o;
}

}  // namespace patrol::prefab

// --- Jeep and heli mode in the scene ------------------------------------------------------------

namespace patrol::prefab {

namespace {
// Makes one chase camera, inactive until its mode needs it. Distance and height are the only
// settings that differ between the jeep's and the helicopter's.
engine::GameObject& followCamera(engine::Scene& s, const char* name, float distance, float height) {
    auto& o = s.createObject(name);
    o.setTag("MainCamera");
    o.addComponent<engine::Camera>();
    auto& follow = o.addComponent<engine::carphysics::CarCamera>();
    follow.distance = distance;
    follow.height = height;
    o.setActive(false);
    return o;
}
}  // namespace

void jeepAndHeliModes(engine::Scene& s, LevelManager& lm, ModeVehicles& pools, engine::GameObject& parent,
                      engine::GameObject& carControls, const Items& jeepPaint, const Items& heliPaint) {
    // setHeleTexture gives the chosen helicopter the texture of the paint chosen for it.
    const auto& prefs = s.world().service<engine::PreferenceStore>();
    // Filled before any vehicle is built, because each helicopter is handed the complete list when
    // it is created.
    std::vector<engine::TexturePtr> heliPaints;
    for (size_t v = 0; v < heliPaint.items.size(); ++v) {
        const auto& textures = heliPaint.items[v].itemTextures;
        const int chosen =
            prefs.getInt(pref::textureKey(ItemType::hele, static_cast<int>(v + 1)), pref::kTextureDefault);
        // The saved choice counts from 1: a stored 3 picks textures[2]. Zero, a negative number or
        // one beyond the list adds a null entry instead of being skipped, so later helicopters
        // keep their index.
        heliPaints.push_back(chosen >= 1 && static_cast<size_t>(chosen) <= textures.size()
                                 ? textures[static_cast<size_t>(chosen - 1)]
                                 : nullptr);
    }
    // Vehicles are made in pairs, so the shorter list decides: five jeep paints and four
    // helicopter paints would give four of each.
    const size_t count = std::min(jeepPaint.items.size(), heliPaint.items.size());
    for (size_t i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        auto& j = jeep(s, "Jeep" + n, &parent);
        // A jeep whose root has no MeshRenderer keeps the look it was built with.
        if (auto* renderer = j.getComponent<engine::MeshRenderer>())
            renderer->setSharedMaterial(jeepPaint.items[i].itemMaterial);
        pools.jeeps.vehicles.emplace_back(&j);
        pools.helis.vehicles.emplace_back(
            &heli(s, "Heli" + n, &parent, heliPaint.items[i].itemMaterial, heliPaints));
    }
    pools.jeeps.camera = &followCamera(s, "jeepCam", 7.0f, 3.0f);
    pools.jeeps.controls = &carControls;
    pools.helis.camera = &followCamera(s, "heliCam", 14.0f, 5.0f);
    // The helicopter controls go beside the car controls, not under them, so hiding the car set
    // does not hide them too. Car controls without a parent act as the group themselves.
    engine::GameObject* controlsGroup = carControls.transform().parent() != nullptr
                                            ? &carControls.transform().parent()->gameObject()
                                            : &carControls;
    auto& heliControls = uiRect(s, "heliControls", *controlsGroup, {-600, -300}, {500, 300});
    heliControls.setActive(false);
    pools.helis.controls = &heliControls;

    // The first-flight tutorial, over the HUD until the pilot closes it.
    auto& tutorialCanvas = s.createObject("HeliTutorial");
    tutorialCanvas.addComponent<engine::Canvas>().sortingOrder = 11;
    auto& tutorial = uiPanel(s, "t1", tutorialCanvas, false);
    uiLabel(s, "Title", tutorial, {0, 300}, "Flying");
    // Left empty because ControlsText, on the same object, holds the wording for keys and for
    // touch. The box is enlarged below to take the five lines of the key version.
    auto& text = uiLabel(s, "Text", tutorial, {0, 60}, "");
    text.fontSize = 40;
    text.gameObject().getComponent<engine::RectTransform>()->sizeDelta = {1000, 380};
    auto& controls = text.gameObject().addComponent<ControlsText>();
    controls.keys =
        "W and S: fly forward and back\nA and D: turn\nSpace: climb, Shift: descend\n"
        "Q and E: lean to the side\nThe mouse leans the craft too";
    controls.touch =
        "Left pad: lean to fly forward, back and to the side\nRight pad: turn, and up and down to "
        "climb and descend";
    // The button keeps a Ref instead of a plain reference, which would dangle if the panel were
    // destroyed first.
    engine::Ref<engine::GameObject> tutorialRef(&tutorial);
    uiButton(s, "Close", tutorial, {0, -260}, "Got it", [tutorialRef] {
        engine::setActive(tutorialRef, false);
    }).cancelButton = true;
    lm.t1 = &tutorial;

    // This camera belongs to no pool; the level manager holds it.
    auto& handOff = s.createObject("HeleCutScene");
    handOff.setTag("MainCamera");
    handOff.addComponent<engine::Camera>().depth = 5.0f;
    handOff.addComponent<HandOffCutScene>();
    handOff.setActive(false);
    lm.heleCutScene = &handOff;
}

}  // namespace patrol::prefab
