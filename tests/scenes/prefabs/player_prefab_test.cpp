// The on-foot rig as the gameplay scene builds it: what is wired to what, and the follow camera
// behind the player, pulled in front of a wall that comes between them.
#include <gtest/gtest.h>

#include <algorithm>

#include "combat/auto_aim.hpp"
#include "combat/playercontroller.hpp"
#include "combat/playerrotate.hpp"
#include "combat/weaponselector.hpp"
#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/collider.hpp"
#include "platform/render/camera.hpp"
#include "scenes/prefabs/player_prefab.hpp"
#include "support/log_capture.hpp"
#include "vehicles/camera_manager.hpp"

using engine::Vector3;

namespace {

// Builds the on-foot rig over a flat ground box and checks its wiring and how the follow camera
// behaves near a wall. The RigScene constructor requests the ScriptedInput service first, then
// creates the ground, the button and the rig inside one batch; the camera test later walks the
// player through that same service. The log capture is declared before the world, so it is there
// while the world is built and outlives it.
struct RigScene {
    testing_support::LogCapture log;
    engine::World world;
    patrol::prefab::PlayerRig rig;

    RigScene() {
        world.service<engine::ScriptedInput>();
        world.beginBatch();
        auto& ground = world.createObject("Ground");
        ground.transform().setPosition({0, -0.5f, 0});
        ground.addComponent<engine::BoxCollider>().setSize({200, 1, 200});
        auto& button = world.createObject("TakeCityCar");
        rig = patrol::prefab::playerRig(world.activeScene(), button);
        rig.character->transform().setPosition({0, 0.05f, 0});
        world.endBatch();
    }
    Vector3 cameraPosition() const { return rig.camera->transform().position(); }
};

}  // namespace

TEST(PlayerPrefab, WiresTheCharacterItsLookAndTheFollowCamera) {
    RigScene s;
    engine::GameObject& c = *s.rig.character;
    auto* pc = c.getComponent<patrol::playercontroller>();
    ASSERT_NE(pc, nullptr);
    EXPECT_NE(c.getComponent<patrol::playerrotate>(), nullptr);
    EXPECT_NE(c.getComponent<patrol::weaponselector>(), nullptr);
    EXPECT_NE(c.getComponent<engine::CharacterController>(), nullptr);
    EXPECT_EQ(pc->mycamera.get(), &s.rig.camera->transform());
    EXPECT_EQ(pc->recoilCamera.get(), s.rig.camera);
    EXPECT_EQ(pc->weaponroot.get(), s.rig.weaponRoot);
    EXPECT_EQ(pc->head.get(), s.rig.head);
    EXPECT_GE(pc->hurtsounds.size(), 2u) << "the hurt-sound rotation needs two clips";
    EXPECT_TRUE(pc->Deadplayer);
    EXPECT_NE(s.rig.weaponRoot->getComponent<patrol::AutoAim>(), nullptr);
    auto* follow = s.rig.cameraRig->getComponent<patrol::CameraManager>();
    ASSERT_NE(follow, nullptr);
    EXPECT_EQ(follow->target.get(), &c.transform());
    // The camera rig hangs under the rig's root, while the target it follows is the character.
    EXPECT_TRUE(s.rig.cameraRig->transform().isChildOf(s.rig.rig->transform()));
    // Everything above is wired as soon as the rig is built; the main camera and the active state
    // are read only after frames have run.
    s.world.runFrames(2);
    EXPECT_EQ(engine::Camera::main(), s.rig.camera->getComponent<engine::Camera>());
    EXPECT_EQ(follow->activeStateID, "Truck");
}

TEST(PlayerPrefab, TheCameraTrailsBehindThePlayerAndStaysInFrontOfAWallBehindIt) {
    RigScene s;
    s.world.runFor(2.0f);
    const Vector3 player = s.rig.character->transform().position();
    const Vector3 open = s.cameraPosition();
    // This open-ground position is the baseline: more than 3 m behind the player, so beyond the
    // place where the wall's face will stand. The camera therefore has to move in for the later
    // checks to hold.
    EXPECT_LT(open.z, player.z - 3.0f) << "behind the player (facing +z)";
    EXPECT_GT(open.y, player.y + 1.5f) << "and above";

    // A building face 2 m behind the player.
    auto& wall = s.world.createObject("Building");
    wall.transform().setPosition({0, 5, -7});
    wall.addComponent<engine::BoxCollider>().setSize({30, 10, 10});  // face at z = -2
    s.world.runFrames(3);  // the new collider joins the physics world at the next fixed step
    EXPECT_GT(s.cameraPosition().z, -2.0f) << "in front of the wall at once, not easing in";
    s.world.runFor(1.0f);
    EXPECT_GT(s.cameraPosition().z, -2.0f);
    EXPECT_LT(s.cameraPosition().z, player.z) << "still behind the player";

    // Backing up to the wall: the camera is never behind its face.
    auto& input = s.world.service<engine::ScriptedInput>();
    input.setAxis("Vertical", -1.0f);
    // Holds the lowest z the camera reaches, starting from a value far above any real one.
    // Sampling after every frame catches a single frame behind the wall that a look at the final
    // position would miss.
    float nearest = 1e9f;
    for (int i = 0; i < 90; ++i) {
        s.world.runFrames(1);
        nearest = std::min(nearest, s.cameraPosition().z);
    }
    input.setAxis("Vertical", 0.0f);
    // Shows that the player really did back up. Less than 0.7 m is then left between him and the
    // face at z = -2, which is the tightest case for the camera; had he stood still, the check
    // below would prove little.
    EXPECT_LT(s.rig.character->transform().position().z, -1.3f) << "backed right up to it";
    EXPECT_GT(nearest, -2.0f);
}
