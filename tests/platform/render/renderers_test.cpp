/*
 * Checks that renderers share a material until one asks for its own copy, and that lines and
 * render textures keep their state in order. The repaint test goes through the desktop backend's
 * collected scene view, so it sees the colours that would be drawn and not just the stored
 * materials. The other material tests compare pointers: material() and materials() give a renderer
 * copies of its own, while sharedMaterial() and sharedMaterials() show what it holds at the
 * moment. Each test builds its own objects, so none depends on another's order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "../../support/log_capture.hpp"
#include "platform/backends/desktop/detail/scene_view.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_texture.hpp"

namespace {

using engine::Material;
using engine::MeshRenderer;

// The colour each renderer is drawn with this frame, in creation order.
std::vector<engine::Color> drawnColours(engine::World& world) {
    std::vector<engine::Color> out;
    // The view is collected anew on each call, so a change to a material shows up without touching
    // its renderers. Callers rely on the order to tell which colour belongs to which object.
    for (const auto& item : engine::desktop::collectSceneView(world, 1.0f).items) out.push_back(item.color);
    return out;
}

TEST(MeshRenderer, ChangingASharedMaterialsTextureRepaintsEveryRendererUsingIt) {
    engine::World world;
    auto& eye = world.createObject("Eye");
    eye.addComponent<engine::Camera>();
    eye.setTag("MainCamera");
    auto paint = std::make_shared<Material>("BikeBody");
    auto other = std::make_shared<Material>("Rider");
    world.createObject("Bike1").addComponent<MeshRenderer>(engine::PrimitiveType::Cube, paint);
    world.createObject("Bike2").addComponent<MeshRenderer>(engine::PrimitiveType::Capsule, paint);
    world.createObject("Rider").addComponent<MeshRenderer>(engine::PrimitiveType::Capsule, other);
    const std::vector<engine::Color> before = drawnColours(world);
    // The eye has no mesh and adds no colour, so the three are the two bikes and the rider.
    // Checked before they are read by index.
    ASSERT_EQ(before.size(), 3u);

    // Set on the material after the renderers took it, with no call on either bike. The expected
    // colour is derived from the texture's name.
    paint->setMainTexture(std::make_shared<engine::Texture>("Red", 512, 512));
    const engine::Color red = engine::desktop::colorFromName("Red");
    ASSERT_NE(red, before[0]) << "the new paint must look different for the test to mean anything";
    EXPECT_EQ(drawnColours(world), (std::vector<engine::Color>{red, red, before[2]}))
        << "both bikes repainted, the rider with its own material unchanged";
}

TEST(MeshRenderer, AnInstanceMaterialChangesOnlyItsRenderer) {
    engine::World world;
    auto paint = std::make_shared<Material>("Body");
    auto& a = world.createObject("A").addComponent<MeshRenderer>(engine::PrimitiveType::Sphere, paint);
    auto& b = world.createObject("B").addComponent<MeshRenderer>(engine::PrimitiveType::Sphere, paint);
    // The first call replaces the shared material in this renderer with a copy; later calls return
    // that copy.
    auto own = a.material();
    EXPECT_EQ(a.material(), own) << "the copy is made once";
    own->setColor(engine::Color::red());
    EXPECT_EQ(paint->color(), engine::Color::white());
    // Read through sharedMaterial(), because material() would give b a copy of its own and spoil
    // the comparison.
    EXPECT_EQ(b.sharedMaterial(), paint);
}

TEST(MeshRenderer, AMaterialListWrittenBackKeepsTheGivenMaterialShared) {
    engine::World world;
    auto normal = std::make_shared<Material>("Normal");
    auto cloak = std::make_shared<Material>("Cloak");
    auto& r = world.createObject("Soldier").addComponent<MeshRenderer>();
    r.setSharedMaterials({normal, normal});
    // The list is a separate vector: changing a slot does nothing to the renderer until
    // setMaterials hands it back.
    auto list = r.materials();
    list[1] = cloak;
    r.setMaterials(list);
    // The very object given and not a copy, so later changes to the cloak still reach this
    // renderer.
    EXPECT_EQ(r.sharedMaterials()[1], cloak);
    EXPECT_NE(r.sharedMaterials()[0], normal) << "slot 0 is the renderer's own copy";
    EXPECT_EQ(r.material(), r.sharedMaterials()[0]) << "its own copy is not copied again";
}

TEST(LineRenderer, PointsCanBeSetGrownAndCut) {
    engine::World world;
    testing_support::LogCapture log;
    auto& line = world.createObject("Route").addComponent<engine::LineRenderer>();
    line.setPositionCount(3);
    // With three points, 2 is the last valid index.
    line.setPosition(2, {1, 2, 3});
    EXPECT_EQ(line.getPosition(2), (engine::Vector3{1, 2, 3}));
    // One past the end: the call is logged and the line does not grow to take it.
    line.setPosition(3, {9, 9, 9});
    EXPECT_EQ(line.positionCount(), 3);
    EXPECT_TRUE(log.contains("setPosition index 3 is outside the line of 3 points"));
    // A negative count empties the line.
    line.setPositionCount(-2);
    EXPECT_EQ(line.positionCount(), 0);
}

TEST(RenderTexture, DiscardingContentsIsCountedUntilTheNextDraw) {
    engine::RenderTexture rt("rt", 512, 512);
    // Drawn first, so that there are contents to discard.
    rt.markDrawn();
    rt.discardContents();
    EXPECT_FALSE(rt.hasContents());
    EXPECT_EQ(rt.discardCount(), 1);
    rt.markDrawn();
    EXPECT_TRUE(rt.hasContents());
}

}  // namespace
