// The route line in the shipped levels: drawn from the vehicle to the level's target once the
// intro ends, cleared on foot, drawn again back in the vehicle, kept when the target cannot be
// reached, and over the water only in boat mode.
#include <gtest/gtest.h>

#include <utility>

#include "missions/level_manager.hpp"
#include "missions/path_line_drawer.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/navigation/nav_mesh.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/ui/button.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::Vector3;

struct RouteLine {
    game_fixture::ShippedGame game;
    engine::LineRenderer* line = nullptr;
    patrol::PathLineDrawer* drawer = nullptr;

    RouteLine(int mode, int level) : game(mode, level) {
        engine::Log::setConsole(false);
        game.world.runFor(0.5f);
        for (int page = 0; page < 2; ++page) click("Panels/Instruction/Skip");
        game.world.runFor(0.5f);
        auto& o = game.at("PathLineDrawer");
        line = o.getComponent<engine::LineRenderer>();
        drawer = o.getComponent<patrol::PathLineDrawer>();
    }
    void click(const std::string& path) {
        if (auto* b = game.at(path).getComponent<engine::Button>()) b->onClick.invoke();
        game.world.runFrames(1);
    }
    std::vector<Vector3> points() const { return line->positions(); }
};

TEST(RouteLine, DrawnToTheTargetClearedOnFootAndDrawnAgainInTheVehicle) {
    RouteLine r(1, 1);
    ASSERT_TRUE(r.game.at("PathLineDrawer").activeSelf()) << "shown when the intro ends";
    ASSERT_NE(r.drawer->destination.get(), nullptr);
    const std::vector<Vector3> drawn = r.points();
    ASSERT_GE(drawn.size(), 2u);
    const Vector3 target = r.drawer->destination->position();
    EXPECT_LT(Vector3::distance({drawn.back().x, 0, drawn.back().z}, {target.x, 0, target.z}), 1.5f);
    const Vector3 bike = patrol::LevelManager::Instance()->CurrentBike->transform().position();
    EXPECT_LT(Vector3::distance({drawn.front().x, 0, drawn.front().z}, {bike.x, 0, bike.z}), 1.5f);
    EXPECT_NEAR(drawn.front().y, r.drawer->heightOffset, 0.3f) << "raised off the street";

    r.click("HUD/Controls/ExitVehicle");
    r.game.world.runFor(1.5f);  // out of the vehicle, through the fade
    EXPECT_EQ(r.line->positionCount(), 0);
    r.click("HUD/Controls/EnterVehicle");
    r.game.world.runFor(1.5f);
    EXPECT_GE(r.line->positionCount(), 2);
}

TEST(RouteLine, AnUnreachableTargetKeepsTheLastLine) {
    RouteLine r(1, 1);
    const std::vector<Vector3> before = r.points();
    ASSERT_GE(before.size(), 2u);
    auto& nowhere = r.game.world.createObject("InsideABlock");
    nowhere.transform().setPosition({30, 0, 30});  // the middle of a building block
    r.drawer->destination = &nowhere.transform();
    r.game.world.runFrames(3);
    const std::vector<Vector3> after = r.points();
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_LT(Vector3::distance(after[i], before[i]), 0.5f) << i;
}

// The path is not planned every frame; a target that moves must still pull the line's end along
// within a frame or two.
TEST(RouteLine, FollowsATargetThatMoves) {
    RouteLine r(1, 1);
    const std::vector<Vector3> drawn = r.points();
    ASSERT_GE(drawn.size(), 3u);
    auto& marker = r.game.world.createObject("Marker");
    marker.transform().setPosition(r.drawer->destination->position());
    r.drawer->destination = &marker.transform();
    r.game.world.runFrames(2);
    ASSERT_GE(r.line->positionCount(), 2);
    // Halfway along the old route: on the mesh and reachable.
    const Vector3 halfway = drawn[drawn.size() / 2] - Vector3::up() * r.drawer->heightOffset;
    marker.transform().setPosition(halfway);
    r.game.world.runFrames(2);
    const std::vector<Vector3> after = r.points();
    ASSERT_GE(after.size(), 2u);
    EXPECT_LT(Vector3::distance({after.back().x, 0, after.back().z}, {halfway.x, 0, halfway.z}), 1.5f);
    EXPECT_LT(after.size(), drawn.size()) << "the route is shorter to the nearer target";
}

// The band lies on what it is drawn over, so the vehicle and its rider are drawn over it; a
// band a metre up runs through the rider's legs and over the boat's deck.
TEST(RouteLine, LiesOnTheStreetAndTheWaterUnderTheVehicle) {
    for (const auto& [mode, level] : {std::pair{1, 1}, std::pair{2, 1}}) {
        RouteLine r(mode, level);
        const std::vector<Vector3> drawn = r.points();
        ASSERT_GE(drawn.size(), 2u) << "mode " << mode;
        const auto* mesh = r.game.world.findService<engine::NavMesh>();
        ASSERT_NE(mesh, nullptr);
        for (const Vector3& p : drawn) {
            const auto under = mesh->samplePosition(p, 2.0f, engine::NavAreas::kAllAreas);
            ASSERT_TRUE(under.has_value()) << "mode " << mode << ": " << p.x << "," << p.z;
            EXPECT_LT(p.y - under->position.y, 0.2f) << "mode " << mode << ": " << p.x << "," << p.z;
        }
    }
}

TEST(RouteLine, InBoatModeTheRouteKeepsToTheWater) {
    RouteLine r(2, 1);
    const std::vector<Vector3> drawn = r.points();
    ASSERT_GE(drawn.size(), 2u);
    const auto* mesh = r.game.world.findService<engine::NavMesh>();
    ASSERT_NE(mesh, nullptr);
    for (const Vector3& p : drawn) {
        const auto hit = mesh->samplePosition(p - Vector3::up() * r.drawer->heightOffset, 1.0f,
                                              engine::NavAreas::maskOf(engine::NavAreas::kWater));
        EXPECT_TRUE(hit.has_value()) << p.x << "," << p.z << " is not over the water";
    }
}

}  // namespace
