// The rooftop turbines as shipped: each head leaves its stretched mast when created, standing
// where it was built, and its rotor turns about the shaft; in dog mode, with the city off, no
// head comes out over the sea.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

struct Quiet {
    Quiet() { engine::Log::setConsole(false); }
    ~Quiet() { engine::Log::setConsole(true); }
};

TEST(RooftopTurbines, HeadsStandOnTheirMastsAtTheRootAndTheRotorsTurn) {
    Quiet quiet;
    game_fixture::ShippedGame game(patrol::kBikeMode, 1);
    engine::GameObject& mast = game.at("Environment/City/Rooftops/WindTurbine1/Mast");
    engine::GameObject& head = game.at("WindTurbine1Head");
    EXPECT_EQ(head.transform().parent(), nullptr);
    // Still on top of the mast, at its own size.
    const engine::Vector3 top =
        mast.transform().position() + engine::Vector3{0, mast.transform().lossyScale().y / 2, 0};
    EXPECT_NEAR((head.transform().position() - top).magnitude(), 0.0f, 1e-3f);
    EXPECT_NEAR(head.transform().lossyScale().y, 1.0f, 1e-4f);

    engine::GameObject& rotor = game.at("WindTurbine1Head/Rotor");
    const engine::Vector3 blade = game.at("WindTurbine1Head/Rotor/Blade0/Vane").transform().position();
    game.world.runFor(0.5f);
    const engine::Vector3 later = game.at("WindTurbine1Head/Rotor/Blade0/Vane").transform().position();
    EXPECT_GT((later - blade).magnitude(), 0.5f) << "the blade did not move";
    // About the shaft: the hub stays, and the blade keeps its distance from it.
    const engine::Vector3 hub = rotor.transform().position();
    EXPECT_NEAR((later - hub).magnitude(), (blade - hub).magnitude(), 1e-3f);
    EXPECT_NEAR(later.x, blade.x, 1e-3f) << "turning about anything but the shaft";
}

TEST(RooftopTurbines, NoHeadComesOutInDogMode) {
    Quiet quiet;
    game_fixture::ShippedGame game(patrol::kDogMode, 1);
    engine::GameObject* head = game.world.find("WindTurbine1Head", true);
    ASSERT_NE(head, nullptr);
    EXPECT_FALSE(head->activeInHierarchy());
    ASSERT_NE(head->transform().parent(), nullptr) << "left the city while it is off";
    EXPECT_EQ(head->transform().parent()->gameObject().name(), "Mast");
}

}  // namespace
