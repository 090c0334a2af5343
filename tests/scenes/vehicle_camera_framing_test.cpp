// How the vehicle cameras frame their vehicles in the shipped levels: the whole vehicle in the
// lower middle of the picture, no wider than a third of it, and the road or the water ahead of
// it in view above it.
#include <gtest/gtest.h>

#include <string>

#include "platform/packages/carphysics/car_camera.hpp"
#include "platform/render/camera.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

struct Framing {
    const char* name;
    int mode;
    const char* camera;
    float length, width, height;  // of the vehicle's model (metres)
};

TEST(VehicleCameraFraming, EachVehicleSitsWholeInThePictureWithTheWayAheadAboveIt) {
    const Framing cases[] = {
        {"bike", patrol::kBikeMode, "bikeCam", 2.1f, 0.8f, 1.2f},
        {"speed boat", patrol::kBoatMode, "boatCam", 7.0f, 2.4f, 1.6f},
        {"jeep", 5, "jeepCam", 4.6f, 1.9f, 1.9f},
    };
    for (const Framing& f : cases) {
        SCOPED_TRACE(f.name);
        ShippedGame game(f.mode, 1);
        game.world.runFor(1.0f);
        engine::GameObject& rig = game.at(f.camera);
        ASSERT_TRUE(rig.activeInHierarchy());
        const auto* follow = rig.getComponent<engine::carphysics::CarCamera>();
        const auto* camera = rig.getComponent<engine::Camera>();
        ASSERT_NE(follow, nullptr);
        ASSERT_NE(camera, nullptr);
        const engine::Transform* vehicle = follow->playerCar.get();
        ASSERT_NE(vehicle, nullptr);
        const auto view = [&](float x, float y, float z) {
            return camera->worldToViewportPoint(vehicle->transformPoint({x, y, z}));
        };
        const float hl = f.length / 2, hw = f.width / 2;
        const engine::Vector3 sternLeft = view(-hw, f.height, -hl), sternRight = view(hw, f.height, -hl);
        const engine::Vector3 sternLow = view(0, 0, -hl), bowTop = view(0, f.height, hl);
        // The stern's bottom is in the picture, not cut by its lower edge; the vehicle stays in
        // the lower two thirds and no wider than a third of the picture.
        EXPECT_GT(sternLow.y, 0.05f);
        EXPECT_GT(sternLow.z, 0.0f);
        EXPECT_LT(bowTop.y, 0.67f);
        EXPECT_LT(sternRight.x - sternLeft.x, 0.34f);
        // The way 25 m ahead of the bow shows above the vehicle, below the top of the picture.
        const engine::Vector3 ahead = view(0, 0, hl + 25.0f);
        EXPECT_GT(ahead.y, bowTop.y + 0.02f);
        EXPECT_LT(ahead.y, 0.95f);
    }
}

}  // namespace
