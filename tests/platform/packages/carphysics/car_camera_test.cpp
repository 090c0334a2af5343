// The vehicle camera behind its car: where it keeps clear of walls and where it goes through.
#include "platform/packages/carphysics/car_camera.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"

using namespace engine;
using namespace engine::carphysics;

namespace {

struct WallCase {
    const char* name;
    LayerMask obstacles;
    int wallLayer;
    bool trigger;
    float wantedZ;  // where the camera should stand: behind the wall, or in front of it
};

TEST(CarCamera, ComesInBeforeAWallOnItsObstacleLayersAndOnlyThere) {
    const WallCase cases[] = {
        {"no obstacles: through the wall", kNoLayers, 0, false, -8.0f},
        {"a wall on an obstacle layer", LayerMask{1u} << 0, 0, false, -3.5f},
        {"a wall on another layer", LayerMask{1u} << 0, 9, false, -8.0f},
        {"a trigger volume is no wall", LayerMask{1u} << 0, 0, true, -8.0f},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        auto& car = w.createObject("Car");
        // A wall across the way 4 m behind the car, its near face at z = -3.5.
        auto& wall = w.createObject("Wall");
        wall.setLayer(c.wallLayer);
        wall.transform().setPosition({0, 3, -4});
        auto& box = wall.addComponent<BoxCollider>();
        box.setSize({20, 6, 1});
        box.setTrigger(c.trigger);
        auto& cam = w.createObject("Cam").addComponent<CarCamera>();
        cam.distance = 8.0f;
        cam.height = 2.0f;
        cam.wallMargin = 0.5f;
        cam.obstacles = c.obstacles;
        cam.setTarget(car.transform());
        w.runFor(0.1f);
        const Vector3 at = cam.transform().position();
        if (c.wantedZ < -4.0f) {
            EXPECT_NEAR(at.z, c.wantedZ, 0.05f);
        } else {
            // In front of the wall by about the margin, on the line from the look point.
            EXPECT_GT(at.z, c.wantedZ);
            EXPECT_LT(at.z, c.wantedZ + 0.7f);
        }
        // It still looks at the car from above.
        EXPECT_GT(at.y, 1.0f);
        EXPECT_GT(Vector3::dot(cam.transform().forward(), (Vector3{0, 1, 0} - at).normalized()), 0.99f);
    }
}

}  // namespace
