// The 3D pass's data: matrices that agree with the camera's own projection, shapes fitted to
// their colliders, and which renderers are drawn at all.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/app/calendar_clock.hpp"
#include "platform/backends/desktop/detail/primitive_mesh.hpp"
#include "platform/backends/desktop/detail/scene_view.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/material.hpp"
#include "platform/render/model_library.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/render/render_settings.hpp"
#include "support/log_capture.hpp"
#include "support/scratch_dir.hpp"

using namespace engine;
using namespace engine::desktop;

namespace {

// Most of these tests build a small world, collect it with collectSceneView and compare the
// resulting camera matrices, draw items, lights and particles with values worked out by hand or
// asked of the camera itself. Stage supplies the world with its main camera at the origin, and
// shape() adds a renderer at a chosen place; the members must stay in this order, since eye is
// made from world and camera from eye. The last tests leave the world out and check lighting, draw
// order, surface choice and primitive meshes directly. Settings, clock and models belong to the
// world's services, so cases that change them build a fresh Stage.
struct Stage {
    World world;
    GameObject& eye = world.createObject("Eye");
    Camera& camera = eye.addComponent<Camera>();
    Stage() { eye.setTag("MainCamera"); }
    MeshRenderer& shape(const char* name, PrimitiveType type, Vector3 at = {}) {
        auto& o = world.createObject(name);
        o.transform().setPosition(at);
        return o.addComponent<MeshRenderer>(type);
    }
};

// Clip space to the engine's viewport (0..1 from the lower left) and depth.
Vector3 toViewport(const SceneView& v, const Vector3& world) {
    // The fourth component is 1 so that the view's translation applies to the point. After
    // projection, w holds the distance ahead of the camera, which is why it is returned as the
    // depth.
    const Vector4 clip = v.projection * (v.view * Vector4{world.x, world.y, world.z, 1.0f});
    // Dividing by w gives -1..1 across the picture, and halving and shifting turns that into 0..1:
    // a point on the view axis has clip x of 0 and lands at 0.5. Behind the camera w is negative
    // and x and y are mirrored, so only the depth's sign means something there.
    return {0.5f + 0.5f * clip.x / clip.w, 0.5f + 0.5f * clip.y / clip.w, clip.w};
}

TEST(SceneView, TheProjectionAgreesWithTheCameraForAnyPlacement) {
    struct Case {
        Vector3 position;
        Vector3 euler;
        float fov;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 60},
        {{5, 2, -3}, {0, 90, 0}, 60},  // yaw turns +Z towards +X
        {{-4, 10, 7}, {35, -120, 0}, 45},
        {{1, 1, 1}, {-20, 200, 15}, 75},
    };
    // The points are spread so that the cases see some and have others behind them. For the second
    // camera, at x 5 and looking along +X, the point with x 20 is 15 ahead while the one with x 0
    // is 5 behind.
    const Vector3 points[] = {{0, 0, 10}, {3, -1, 6}, {20, 5, -4}, {-8, 2, 12}, {6, 9, 3}};
    for (const Case& c : cases) {
        Stage s;
        s.eye.transform().setPosition(c.position);
        s.eye.transform().setEulerAngles(c.euler);
        s.camera.setFieldOfView(c.fov);
        // The view must be collected with the camera's own aspect, because worldToViewportPoint
        // uses that one; another value would shift x and fail the comparison.
        const SceneView v = collectSceneView(s.world, s.camera.aspect());
        ASSERT_TRUE(v.hasCamera);
        for (const Vector3& p : points) {
            const Vector3 expected = s.camera.worldToViewportPoint(p);
            // Points at or before the near plane are skipped: w is tiny or negative there, so the
            // divided x and y are no fair comparison.
            if (expected.z <= s.camera.nearClipPlane) continue;
            const Vector3 got = toViewport(v, p);
            EXPECT_NEAR(got.x, expected.x, 1e-3f) << c.euler.y;
            EXPECT_NEAR(got.y, expected.y, 1e-3f) << c.euler.y;
            EXPECT_NEAR(got.z, expected.z, 1e-3f) << c.euler.y;
        }
    }
}

// The previous test would still pass if camera and matrices were mirrored together. This one pins
// the handedness itself: with no rotation, +X is right, +Y is up and +Z is ahead.
TEST(SceneView, ACameraLookingAlongPlusZSeesPlusXOnTheRightAndPlusYAbove) {
    Stage s;
    const SceneView v = collectSceneView(s.world, 16.0f / 9.0f);
    EXPECT_GT(toViewport(v, {1, 0, 10}).x, 0.5f);
    EXPECT_GT(toViewport(v, {0, 1, 10}).y, 0.5f);
    EXPECT_GT(toViewport(v, {0, 0, 10}).z, 0.0f);   // in front
    EXPECT_LT(toViewport(v, {0, 0, -10}).z, 0.0f);  // behind
}

TEST(SceneView, OnlyActiveEnabledRenderersOnSeenLayersAreDrawn) {
    Stage s;
    // This is the one renderer expected in the result. The objects after it each fail for a
    // different single reason, so a count of 2 or more means one of those filters has stopped
    // working.
    s.shape("Shown", PrimitiveType::Cube);
    s.shape("Off", PrimitiveType::Cube).gameObject().setActive(false);
    s.shape("Disabled", PrimitiveType::Cube).setEnabled(false);
    auto& hidden = s.shape("OtherLayer", PrimitiveType::Cube);
    hidden.gameObject().setLayer(5);
    // The mask has one bit per layer. Clearing bit 5 hides layer 5 alone, so the other shapes are
    // still judged by their active and enabled state.
    s.camera.cullingMask = ~(1 << 5);
    s.world.createObject("ColliderOnly").addComponent<BoxCollider>();
    EXPECT_EQ(collectSceneView(s.world, 1.0f).items.size(), 1u);
}

TEST(SceneView, WithoutAMainCameraNothingIsDrawn) {
    Stage s;
    // The camera component stays in place and enabled; only the tag goes. This shows that the main
    // camera is found by its tag and that a camera without it does not stand in.
    s.eye.setTag("Untagged");
    s.shape("Box", PrimitiveType::Cube);
    const SceneView v = collectSceneView(s.world, 1.0f);
    EXPECT_FALSE(v.hasCamera);
    EXPECT_TRUE(v.items.empty());
}

// The item's matrix has to combine the collider's size and centre with the object's own scale and
// position. In x the corner is 10 + 2 * (0 + 0.5 * 4) = 14, in y 4 + 0.5 * 8 = 8, and in z 0.5 * 2
// = 1.
TEST(SceneView, AShapeFitsItsSolidColliderAndIgnoresTriggers) {
    Stage s;
    auto& box = s.shape("Block", PrimitiveType::Cube, {10, 0, 0});
    auto& collider = box.gameObject().addComponent<BoxCollider>();
    collider.setSize({4, 8, 2});
    collider.setCenter({0, 4, 0});
    auto& sensor = box.gameObject().addComponent<SphereCollider>();
    // Were this sphere used for the fit, its radius of 30 would put the corner far from the
    // expected place, so a mix-up of the two colliders cannot pass unnoticed.
    sensor.setTrigger(true);
    sensor.setRadius(30);
    box.transform().setLocalScale({2, 1, 1});
    s.eye.transform().setPosition({10, 4, -20});  // the box in view, as only what is seen is kept
    const SceneView v = collectSceneView(s.world, 1.0f);
    ASSERT_EQ(v.items.size(), 1u);
    // The unit cube's corner (0.5, 0.5, 0.5) lands on the collider's corner, scaled by the object.
    const Vector4 corner = v.items[0].model * Vector4{0.5f, 0.5f, 0.5f, 1.0f};
    EXPECT_NEAR(corner.x, 10 + 2 * 2, 1e-4f);
    EXPECT_NEAR(corner.y, 8, 1e-4f);
    EXPECT_NEAR(corner.z, 1, 1e-4f);
}

TEST(SceneView, ACapsuleFitsItsColliderAlongItsAxis) {
    Stage s;
    auto& body = s.shape("Walker", PrimitiveType::Capsule);
    auto& capsule = body.gameObject().addComponent<CapsuleCollider>();
    capsule.setRadius(0.4f);
    capsule.setHeight(3.0f);
    // Direction 2 lays the capsule along Z, while the unit capsule stands along Y, so the fit has
    // to turn the shape as well as scale it.
    capsule.setDirection(2);
    const Mat4 fit = shapeFit(body.gameObject(), PrimitiveType::Capsule);
    const Vector4 top = fit * Vector4{0, 1, 0, 1};  // the unit capsule's tip
    // The tip at 1 goes to half the height, 3.0 / 2 = 1.5. The sign is left open because the turn
    // may go either way round and a capsule looks the same from both ends.
    EXPECT_NEAR(std::fabs(top.z), 1.5f, 1e-4f);
    EXPECT_NEAR(top.y, 0.0f, 1e-4f);
    // The unit radius of 0.5 has to become 0.4, a scale of 0.8 across the axis. Measuring the
    // length in the XY plane keeps the check independent of how the capsule is rolled about its
    // axis.
    const Vector4 side = fit * Vector4{0.5f, 0, 0, 1};
    EXPECT_NEAR(std::hypot(side.x, side.y), 0.4f, 1e-4f);
}

TEST(SceneView, PaintsGetStableDistinctColoursAndNumberedCopiesMatch) {
    Stage s;
    // Each call makes a new material and a new texture, and the material's name is the same
    // throughout. Equal colours for A and C therefore have to come from the texture's name, not
    // from shared pointers.
    auto paint = [](const char* texture) {
        auto m = std::make_shared<Material>("Bike");
        m->setMainTexture(std::make_shared<Texture>(texture, 512, 512));
        return m;
    };
    auto& a = s.shape("A", PrimitiveType::Cube);
    a.setSharedMaterial(paint("Bike1_paint1"));
    auto& b = s.shape("B", PrimitiveType::Cube);
    b.setSharedMaterial(paint("Bike1_paint2"));
    auto& c = s.shape("C", PrimitiveType::Cube);
    c.setSharedMaterial(paint("Bike1_paint1"));
    EXPECT_EQ(surfaceColor(a), surfaceColor(c));
    EXPECT_NE(surfaceColor(a), surfaceColor(b));

    auto tinted = std::make_shared<Material>("Red");
    tinted->setColor({1, 0, 0, 1});
    auto& d = s.shape("D", PrimitiveType::Cube);
    d.setSharedMaterial(tinted);
    // A tint set on the material is returned exactly, not blended with a colour made from names.
    EXPECT_EQ(surfaceColor(d), (Color{1, 0, 0, 1}));

    // These renderers have no material set, so the object's name decides. Block7 and Block12
    // differ only in their number and must match, which lets a row of copies look alike, while
    // Ground must differ.
    EXPECT_EQ(surfaceColor(s.shape("Block7", PrimitiveType::Cube)),
              surfaceColor(s.shape("Block12", PrimitiveType::Cube)));
    EXPECT_NE(surfaceColor(s.shape("Block7", PrimitiveType::Cube)),
              surfaceColor(s.shape("Ground", PrimitiveType::Cube)));
}

TEST(SceneView, AModelIsDrawnPartByPartWithItsTurnedNodes) {
    Stage s;
    s.world.service<ModelLibrary>().setDirectory(PC_SOURCE_DIR "/content/models");
    auto& bike = s.shape("Bike", PrimitiveType::Cube, {0, 0, 10});
    bike.model = "bike_1";
    const ModelPtr model = s.world.service<ModelLibrary>().get("bike_1");
    ASSERT_NE(model, nullptr);
    const SceneView before = collectSceneView(s.world, 1.0f);
    ASSERT_EQ(before.items.size(), model->parts().size());
    for (const DrawItem& item : before.items) EXPECT_EQ(item.mesh, model.get());
    bike.setNodeRotation("WheelFront", Quaternion::angleAxis(90.0f, Vector3::right()));
    const SceneView after = collectSceneView(s.world, 1.0f);
    const int wheel = model->findNode("WheelFront");
    int turned = 0;
    for (size_t i = 0; i < after.items.size(); ++i) {
        const bool onWheel = model->parts()[static_cast<size_t>(after.items[i].part)].node == wheel;
        const bool moved = after.items[i].model.m != before.items[i].model.m;
        EXPECT_EQ(moved, onWheel) << "part " << i;
        turned += moved ? 1 : 0;
    }
    EXPECT_GT(turned, 0);
}

TEST(SceneView, PaintPartsWearTheRenderersColourAndKeepTheirOwnUnderPlainWhite) {
    // The officer's jacket is a paint part modelled in police blue; the rest is not paint.
    struct Case {
        const char* name;
        MaterialPtr material;
        Color jacket;
    };
    auto coloured = [](Color c) {
        auto m = std::make_shared<Material>("Uniform");
        m->setColor(c);
        return m;
    };
    const Color policeBlue{0x1E / 255.0f, 0x4F / 255.0f, 0xA0 / 255.0f, 1.0f};
    const Color red{0.88f, 0.14f, 0.23f, 1.0f};
    // White counts as no choice of paint: it gives the same blue as having no material at all.
    // Only the red material replaces the jacket's modelled colour.
    const Case cases[] = {{"no material", nullptr, policeBlue},
                          {"plain white", coloured(Color::white()), policeBlue},
                          {"painted red", coloured(red), red}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage s;
        s.world.service<ModelLibrary>().setDirectory(PC_SOURCE_DIR "/content/models");
        auto& officer = s.shape("Officer", PrimitiveType::Capsule, {0, -1, 6});
        officer.model = "police_officer";
        if (c.material) officer.setSharedMaterial(c.material);
        const ModelPtr model = s.world.service<ModelLibrary>().get("police_officer");
        ASSERT_NE(model, nullptr);
        const SceneView v = collectSceneView(s.world, 1.0f);
        int painted = 0;
        for (const DrawItem& item : v.items) {
            const ModelPart& part = model->parts()[static_cast<size_t>(item.part)];
            if (!part.paint) {
                // White leaves the part's own material colours unchanged when multiplied in, so
                // the renderer's red must not reach skin, boots or other unpainted parts.
                EXPECT_EQ(item.color, (Color{1, 1, 1, 1})) << part.material;
                continue;
            }
            // Counting the paint parts keeps the test from passing on a model that has none, where
            // the colour checks below would never run.
            ++painted;
            EXPECT_NEAR(item.color.r, c.jacket.r, 0.01f);
            EXPECT_NEAR(item.color.g, c.jacket.g, 0.01f);
            EXPECT_NEAR(item.color.b, c.jacket.b, 0.01f);
            // The corners carry no colour of their own, so the paint shows as chosen.
            for (const ModelVertex& corner : part.vertices) EXPECT_EQ(corner.color, Color::white());
        }
        EXPECT_GT(painted, 0) << "the officer has a part called Paint";
    }
}

TEST(SceneView, AMissingModelDrawsTheShapeInstead) {
    Stage s;
    testing_support::ScratchDir empty;
    // An empty folder guarantees that crate.glb is not found, whatever models the source tree
    // holds.
    s.world.service<ModelLibrary>().setDirectory(empty.path());
    auto& box = s.shape("Crate", PrimitiveType::Cube, {0, 0, 10});
    box.model = "crate";
    // The capture has to start before the view is collected, because the model is first asked for,
    // and its failure logged, during that call.
    testing_support::LogCapture log;
    const SceneView v = collectSceneView(s.world, 1.0f);
    ASSERT_EQ(v.items.size(), 1u);
    // A null mesh marks an item drawn from its primitive shape, so the missing file costs the
    // detail but not the object.
    EXPECT_EQ(v.items[0].mesh, nullptr);
    EXPECT_EQ(v.items[0].shape, PrimitiveType::Cube);
    EXPECT_TRUE(log.contains(empty.path() + "/crate.glb could not be loaded"));
}

TEST(SceneView, OnlyWhatIsInViewAndWithinTheDrawDistanceIsKept) {
    struct Case {
        RenderQuality quality;
        Vector3 at;
        bool drawn;
    };
    // The same place, 400 ahead, is drawn at High and dropped at Low, while 150 is still drawn at
    // Low; Low's limit therefore lies between the two.
    const Case cases[] = {
        {RenderQuality::High, {0, 0, 10}, true},
        {RenderQuality::High, {0, 0, -30}, false},   // behind
        {RenderQuality::High, {200, 0, 10}, false},  // far to the side
        {RenderQuality::High, {0, 0, 400}, true},
        {RenderQuality::Low, {0, 0, 400}, false},  // beyond low's distance
        {RenderQuality::Low, {0, 0, 150}, true},
    };
    for (const Case& c : cases) {
        Stage s;
        // The far plane is moved well beyond the farthest case, so that a box dropped at 400 is
        // dropped by the quality's draw distance and not by the camera.
        s.camera.farClipPlane = 1000.0f;
        s.world.service<RenderSettings>().setQuality(c.quality);
        s.shape("Box", PrimitiveType::Cube, c.at);
        EXPECT_EQ(collectSceneView(s.world, 16.0f / 9.0f).items.size(), c.drawn ? 1u : 0u)
            << RenderSettings::name(c.quality) << " " << c.at.x << "," << c.at.z;
    }
}

TEST(SceneView, LowerQualitiesThinParticlesEvenlyAndLampsShineOnlyWhileOn) {
    Stage s;
    s.world.service<CalendarClock>().set(*DateTime::parseIso("2026-06-15T12:00:00"));  // no fill by day
    auto& fx = s.world.createObject("Sparks");
    fx.transform().setPosition({0, 0, 10});
    auto& sparks = fx.addComponent<ParticleSystem>();
    sparks.playOnAwake = false;
    sparks.startSpeed = 0.0f;
    sparks.emit(100);
    auto& lamp = s.world.createObject("Lamp");
    lamp.transform().setPosition({0, 2, 8});
    lamp.addComponent<Light>().color = {1, 0, 0, 1};
    s.world.service<RenderSettings>().setQuality(RenderQuality::High);
    SceneView v = collectSceneView(s.world, 1.0f);
    EXPECT_EQ(v.particles.size(), 100u);
    ASSERT_EQ(v.lights.size(), 1u);
    EXPECT_FLOAT_EQ(v.lights[0].color.r, 1.0f);
    s.world.service<RenderSettings>().setQuality(RenderQuality::Low);
    lamp.setActive(false);  // the police lights flash by switching their lamps off and on
    v = collectSceneView(s.world, 1.0f);
    EXPECT_EQ(v.particles.size(), 25u);
    EXPECT_TRUE(v.lights.empty());
}

TEST(SceneView, SmallModelsFarAwayAreLeftOutByTheCheaperQualities) {
    struct Case {
        RenderQuality quality;
        float distance;
        bool drawn;
    };
    // A street light, 7 m tall: about 3.6 m from its middle to its corners.
    const Case cases[] = {
        {RenderQuality::Low, 60, true},     {RenderQuality::Low, 200, false},
        {RenderQuality::Medium, 200, true}, {RenderQuality::Medium, 330, false},
        {RenderQuality::High, 400, true},
    };
    for (const Case& c : cases) {
        Stage s;
        s.camera.farClipPlane = 1000.0f;
        s.world.service<ModelLibrary>().setDirectory(PC_SOURCE_DIR "/content/models");
        s.world.service<RenderSettings>().setQuality(c.quality);
        s.shape("Pole", PrimitiveType::Cube, {0, 0, c.distance}).model = "street_light";
        // The block stands at the same distance as the pole. It must remain in every case, which
        // shows that distance alone does not remove the pole.
        auto& block = s.shape("Block", PrimitiveType::Cube, {0, 0, c.distance});
        block.gameObject().transform().setLocalScale({60, 30, 60});  // a building is always drawn
        const SceneView v = collectSceneView(s.world, 16.0f / 9.0f);
        size_t models = 0, shapes = 0;
        // The conditional picks one of the two counters and the += adds to it. A model may give
        // several items, one per part, so models is only compared with 0, while the block must
        // give exactly one.
        for (const DrawItem& item : v.items) (item.mesh != nullptr ? models : shapes) += 1;
        EXPECT_EQ(models > 0, c.drawn) << RenderSettings::name(c.quality) << " at " << c.distance;
        EXPECT_EQ(shapes, 1u) << RenderSettings::name(c.quality) << " at " << c.distance;
    }
}

TEST(SceneView, TheCalendarClockDecidesNightAndStreetLampsShineOnlyAfterDark) {
    struct Case {
        const char* at;
        float night;
        float lampShare;  // of the lamp's intensity
    };
    const Case cases[] = {
        {"2026-06-15T12:00:00", 0.0f, 0.0f},
        {"2026-01-31T23:00:00", 1.0f, 1.0f},
        {"2026-01-31T19:00:00", 0.5f, 0.5f},  // dusk: the lamps come on gradually
        {"2026-01-31T06:00:00", 0.5f, 0.5f},  // dawn
    };
    for (const Case& c : cases) {
        Stage s;
        s.world.service<CalendarClock>().set(*DateTime::parseIso(c.at));
        auto& street = s.world.createObject("StreetLamp");
        street.transform().setPosition({2, 6, 10});
        auto& lamp = street.addComponent<Light>();
        lamp.nightOnly = true;
        lamp.intensity = 2.0f;
        auto& head = s.world.createObject("Headlight");
        head.transform().setPosition({0, 1, 4});
        head.addComponent<Light>();
        const SceneView v = collectSceneView(s.world, 1.0f);
        EXPECT_FLOAT_EQ(v.light.night, c.night) << c.at;
        float lampLight = 0.0f;
        bool headlight = false;
        for (const LightItem& l : v.lights) {
            if (l.position.z > 9.0f) lampLight = l.color.r;
            headlight = headlight || (l.position.z > 3.0f && l.position.z < 5.0f);
        }
        EXPECT_NEAR(lampLight, 2.0f * c.lampShare, 1e-4f) << c.at;
        EXPECT_TRUE(headlight) << c.at << ": lamps that are not street lamps shine day and night";
        // After dark the eye's own soft fill joins them.
        EXPECT_EQ(v.lights.size(), c.lampShare > 0.0f ? 3u : 1u) << c.at;
    }
}

TEST(SceneView, TheNightIsDarkerThanTheDayInEveryLight) {
    const RenderSettings settings;
    const Lighting day = settings.lighting(0.0f), night = settings.lighting(1.0f),
                   dusk = settings.lighting(0.5f);
    auto brightness = [](const Color& c) { return c.r + c.g + c.b; };
    // Each entry pairs a label with a pointer to a colour member, so the same three comparisons
    // run on every listed colour of day, dusk and night.
    for (const auto& [name, pick] : std::initializer_list<std::pair<const char*, Color Lighting::*>>{
             {"sun", &Lighting::sunColor},
             {"ambient", &Lighting::ambientColor},
             {"horizon", &Lighting::horizon},
             {"zenith", &Lighting::zenith}}) {
        // Night must have less than half the day's summed channels, not just slightly less, and
        // dusk must lie strictly between the two.
        EXPECT_LT(brightness(night.*pick), 0.5f * brightness(day.*pick)) << name;
        EXPECT_LT(brightness(dusk.*pick), brightness(day.*pick)) << name;
        EXPECT_GT(brightness(dusk.*pick), brightness(night.*pick)) << name;
    }
    EXPECT_EQ(settings.lighting(3.0f).night, 1.0f);  // out of range: clamped
    // At a night share of 0 the configured horizon comes through exactly, with no trace of the
    // night colour blended in.
    EXPECT_EQ(day.horizon, settings.skyHorizon);
}

TEST(SceneView, OpaqueThingsAreDrawnNearestFirstAndTransparentOnesFarthestFirst) {
    auto at = [](Surface surface, float z, PrimitiveType shape = PrimitiveType::Cube) {
        DrawItem d;
        d.surface = surface;
        d.shape = shape;
        d.model = Mat4::translation({0, 0, z});
        return d;
    };
    const std::vector<DrawItem> items = {
        at(Surface::Streets, 5), at(Surface::Standard, 40),
        at(Surface::Facade, 90), at(Surface::Standard, 10),
        at(Surface::Facade, 30), at(Surface::Standard, 20, PrimitiveType::Sphere),
        at(Surface::Water, 1),   at(Surface::Standard, 2, PrimitiveType::Capsule),
    };
    std::vector<const DrawItem*> order;
    for (const DrawItem& d : items) order.push_back(&d);
    auto depths = [&] {
        std::vector<float> z;
        for (const DrawItem* d : order) z.push_back(d->model.m[14]);
        return z;
    };
    orderForDrawing(order, Vector3::zero(), false);
    // Buildings, then the rest by shape, the streets and the water last; nearest first within
    // each shape, and the shape with the nearest one first.
    EXPECT_EQ(depths(), (std::vector<float>{30, 90, 2, 10, 40, 20, 5, 1}));
    orderForDrawing(order, Vector3::zero(), true);
    EXPECT_EQ(depths(), (std::vector<float>{90, 40, 30, 20, 10, 5, 2, 1}));
    orderForDrawing(order, {0, 0, 100}, true);  // seen from the other end
    EXPECT_EQ(depths(), (std::vector<float>{1, 2, 5, 10, 20, 30, 40, 90}));
}

TEST(SceneView, TheMaterialsShaderPicksTheSurface) {
    Stage s;
    // The last entry is a shader name with no surface of its own; it falls back to Standard
    // instead of failing.
    const std::pair<const char*, Surface> cases[] = {
        {"Water", Surface::Water}, {"Streets", Surface::Streets},   {"Facade", Surface::Facade},
        {"Unlit", Surface::Unlit}, {"Standard", Surface::Standard}, {"Legacy/Odd", Surface::Standard}};
    for (const auto& [shader, surface] : cases) {
        auto& r = s.shape("Thing", PrimitiveType::Cube);
        r.setSharedMaterial(std::make_shared<Material>("M", shader));
        EXPECT_EQ(surfaceOf(r), surface) << shader;
    }
}

TEST(PrimitiveMesh, EveryShapeHasItsDocumentedSizeAndUnitNormals) {
    struct Case {
        PrimitiveType shape;
        Vector3 size;
    };
    // A plane and a quad are flat, so one of their extents is 0; the capsule and the cylinder are
    // 2 high, twice their width.
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        const auto v = buildPrimitive(c.shape);
        ASSERT_FALSE(v.empty());
        // The vertices form a plain triangle list with no index buffer, so their number must
        // divide by three.
        EXPECT_EQ(v.size() % 3, 0u);
        // The bounds start inside out, far beyond any shape, so the first vertex replaces both.
        Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
        for (const MeshVertex& m : v) {
            lo = {std::min(lo.x, m.px), std::min(lo.y, m.py), std::min(lo.z, m.pz)};
            hi = {std::max(hi.x, m.px), std::max(hi.y, m.py), std::max(hi.z, m.pz)};
            EXPECT_NEAR(std::sqrt(m.nx * m.nx + m.ny * m.ny + m.nz * m.nz), 1.0f, 1e-4f);
        }
        EXPECT_NEAR(hi.x - lo.x, c.size.x, 1e-4f) << static_cast<int>(c.shape);
        EXPECT_NEAR(hi.y - lo.y, c.size.y, 1e-4f) << static_cast<int>(c.shape);
        EXPECT_NEAR(hi.z - lo.z, c.size.z, 1e-4f) << static_cast<int>(c.shape);
        EXPECT_NEAR(hi.x + lo.x, 0.0f, 1e-4f);  // centred
        EXPECT_NEAR(hi.y + lo.y, 0.0f, 1e-4f);
        // One winding: the corners' order agrees with the normal, so back faces can be skipped.
        for (size_t i = 0; i + 2 < v.size(); i += 3) {
            const Vector3 a{v[i].px, v[i].py, v[i].pz}, b{v[i + 1].px, v[i + 1].py, v[i + 1].pz},
                d{v[i + 2].px, v[i + 2].py, v[i + 2].pz};
            // The cross product of two edges points to the side the winding faces. Zero is
            // accepted, so a triangle without area, whose cross product vanishes, is not counted
            // as wrongly wound.
            EXPECT_GE(Vector3::dot(Vector3::cross(b - a, d - a), Vector3{v[i].nx, v[i].ny, v[i].nz}), 0.0f)
                << static_cast<int>(c.shape) << " triangle " << i / 3;
        }
    }
}

// A spot light goes to the renderer's per-pixel list with its direction and cone; point lights
// stay in theirs. After dark the eye carries a faint fill just above it that reaches a few
// metres (what the camera follows stays in sight); by day there is none.
TEST(SceneView, SpotLightsAreKeptApartWithTheirConeAndTheEyeGetsAFillAfterDark) {
    struct Case {
        const char* at;
        bool fill;
    };
    for (const Case c : {Case{"2026-06-15T12:00:00", false}, Case{"2026-01-31T23:00:00", true}}) {
        SCOPED_TRACE(c.at);
        Stage s;
        s.world.service<CalendarClock>().set(*DateTime::parseIso(c.at));
        auto& lamp = s.world.createObject("Headlight");
        lamp.transform().setPosition({0, 1, 3});
        lamp.transform().setEulerAngles({30, 0, 0});  // tipped down towards the road
        auto& spot = lamp.addComponent<Light>();
        spot.spotAngle = 60.0f;
        spot.range = 25.0f;
        auto& bead = s.world.createObject("Bead");
        bead.transform().setPosition({1, 1, 4});
        bead.addComponent<Light>();
        const SceneView v = collectSceneView(s.world, 1.0f);
        ASSERT_EQ(v.spots.size(), 1u);
        EXPECT_NEAR(v.spots[0].cosCone, std::cos(30.0f * 3.14159265f / 180.0f), 1e-4f);
        EXPECT_NEAR(v.spots[0].direction.y, -0.5f, 1e-4f);
        EXPECT_NEAR(v.spots[0].direction.z, 0.866f, 1e-3f);
        EXPECT_FLOAT_EQ(v.spots[0].range, 25.0f);
        ASSERT_EQ(v.lights.size(), c.fill ? 2u : 1u);
        for (const LightItem& l : v.lights) EXPECT_LT(l.cosCone, -0.5f) << "a point light";
        if (c.fill) {
            const LightItem& eye = v.lights.front();  // the nearest
            EXPECT_NEAR(Vector3::distance(eye.position, v.cameraPosition), 0.5f, 1e-4f);
            EXPECT_LT(eye.range, 15.0f);
            EXPECT_GT(eye.color.b, 0.0f);
        }
    }
}

}  // namespace
