// The garage's shown models turn with a horizontal swipe, the way the finger goes and by how far
// it goes; a tap turns nothing; the camera keeps its orbit round the stand, looking at it.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/world.hpp"
#include "platform/input/scripted_input.hpp"
#include "platform/render/screen.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

struct GarageTurn : ::testing::Test {
    GarageTurn() : game(patrol::kBikeMode, 1), input(game.world) {
        game.world.loadSceneNow(3);
        game.world.runFrames(5);
    }
    float heading(const std::string& path) { return game.at(path).transform().localEulerAngles().y; }
    // Turned by `from` to `to` (pixels, across the screen's width), the change of heading.
    float swiped(const std::string& path, float from, float to) {
        const float before = heading(path);
        const float y = engine::Screen::current().size().y * 0.5f;
        input.swipe({from, y}, {to, y}, 0.5f);
        game.world.runFrames(45);
        return std::remainder(heading(path) - before, 360.0f);
    }
    game_fixture::ShippedGame game;
    engine::ScriptedInput input;
};

TEST_F(GarageTurn, ASwipeTurnsTheShownModelItsWayAndByItsLength) {
    const float w = engine::Screen::current().size().x;
    const float right = swiped("Showroom/Bikes", 0.3f * w, 0.5f * w);
    EXPECT_GT(right, 30.0f);
    const float left = swiped("Showroom/Bikes", 0.5f * w, 0.3f * w);
    EXPECT_NEAR(left, -right, 1.0f);
    const float longer = swiped("Showroom/Bikes", 0.2f * w, 0.5f * w);
    EXPECT_NEAR(longer, 1.5f * right, 3.0f);
}

TEST_F(GarageTurn, ATapTurnsNothing) {
    const float before = heading("Showroom/Bikes");
    input.tap({600, 500});
    game.world.runFrames(5);
    EXPECT_FLOAT_EQ(heading("Showroom/Bikes"), before);
}

TEST_F(GarageTurn, TheCameraHoldsItsOrbitLookingAtTheStand) {
    const engine::Transform& camera = game.at("Showroom/GarageCamera").transform();
    const Vector3 centre = game.at("Showroom/StandCentre").transform().position();
    EXPECT_NEAR((camera.position() - Vector3{-3.2f, 2.2f, -5.5f}).magnitude(), 0.0f, 0.05f);
    const Vector3 toCentre = (centre - camera.position()).normalized();
    EXPECT_GT(Vector3::dot(camera.forward(), toCentre), 0.999f);
    // A swipe turns the models, not the camera.
    swiped("Showroom/Bikes", 100, 900);
    EXPECT_NEAR((camera.position() - Vector3{-3.2f, 2.2f, -5.5f}).magnitude(), 0.0f, 0.05f);
}

}  // namespace
