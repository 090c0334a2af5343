// Jeep and heli mode as shipped: the level controller keeps the chosen vehicle of the mode's
// pool, the switcher puts the player into it with the mode's camera and controls, and getting
// out of the helicopter runs the 4 s hand-off shot before the pilot appears.
#include <gtest/gtest.h>

#include "missions/level_manager.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model_spin.hpp"
#include "platform/ui/button.hpp"
#include "session/game_manager.hpp"
#include "support/case_name.hpp"
#include "support/game/game_fixture.hpp"
#include "support/game/shipped_game.hpp"
#include "vehicles/heli_movement.hpp"

namespace {

using game_fixture::ShippedGame;

// The level played with the garage's and the character screen's choices, as the menus would
// load it.
void chooseAndReload(ShippedGame& game, int vehicle, int character) {
    patrol::GameManager& gm = patrol::GameManager::Instance();
    gm.CurrentBike = vehicle;
    gm.CurrentChracter = character;
    game.world.loadSceneNow(2);
}

struct ModeCase {
    const char* name;
    int mode;
    const char* vehicle;  // the kept vehicle's name prefix
    const char* camera;
    const char* controls;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.name;
}

class ModePools : public ::testing::TestWithParam<ModeCase> {};

TEST_P(ModePools, TheChosenVehicleIsKeptAndRiddenWithTheModesCameraAndControls) {
    const ModeCase& c = GetParam();
    engine::Log::setConsole(false);
    ShippedGame game(c.mode, 1);
    chooseAndReload(game, 3, 2);
    game.world.runFor(1.0f);
    engine::Log::setConsole(true);
    const std::string kept = std::string(c.vehicle) + "3";
    engine::GameObject& vehicle = game.at("Vehicles/" + kept);
    EXPECT_TRUE(vehicle.activeInHierarchy());
    for (int v : {1, 2, 4, 5})
        EXPECT_EQ(game.world.find("Vehicles/" + std::string(c.vehicle) + std::to_string(v), true), nullptr)
            << "the other vehicles of the pool are gone";
    EXPECT_EQ(patrol::LevelManager::Instance()->CurrentBike.get(), &vehicle);
    engine::GameObject& rig = game.at("PlayerRig");
    ASSERT_NE(rig.transform().parent(), nullptr);
    EXPECT_EQ(&rig.transform().parent()->gameObject(), &vehicle) << "the player rides it";
    EXPECT_TRUE(game.at(c.camera).activeSelf());
    EXPECT_TRUE(game.at(c.controls).activeSelf());
    EXPECT_FALSE(game.at("HUD/Controls/FPSControls").activeSelf());
    // The chosen character is the one at the wheel.
    engine::Transform* seat =
        vehicle.transform().find(c.mode == patrol::kHeliMode ? "PilotSeat" : "DriverSeat");
    ASSERT_NE(seat, nullptr);
    EXPECT_TRUE(seat->find("Rider2")->gameObject().activeSelf());
    EXPECT_FALSE(seat->find("Rider1")->gameObject().activeSelf());
    // Each wears the texture of the paint chosen for it in the garage (the first, unchosen).
    const auto* renderer = vehicle.getComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_TRUE(renderer->sharedMaterial() && renderer->sharedMaterial()->mainTexture());
    EXPECT_EQ(renderer->sharedMaterial()->mainTexture()->name(), std::string(c.vehicle) + "3_paint1");
}

INSTANTIATE_TEST_SUITE_P(
    JeepAndHeli, ModePools,
    ::testing::Values(ModeCase{"Jeep", patrol::kJeepMode, "Jeep", "jeepCam", "HUD/Controls/carControlls"},
                      ModeCase{"Heli", patrol::kHeliMode, "Heli", "heliCam", "HUD/Controls/heliControls"}),
    testing_support::caseName<ModeCase>);

// Every vehicle's rider is the officer the player chose, in that officer's own model; the bike's
// too (its model has no rider of its own any more).
TEST(Riders, EachVehicleCarriesTheChosenOfficer) {
    for (int chosen : {1, 3, 5}) {
        for (int mode : {patrol::kBikeMode, patrol::kJeepMode, patrol::kHeliMode}) {
            engine::Log::setConsole(false);
            ShippedGame game(mode, 1);
            patrol::GameManager::Instance().CurrentChracter = chosen;  // as the garage leaves it
            game.world.loadSceneNow(2);
            game.world.runFor(1.0f);
            engine::Log::setConsole(true);
            engine::GameObject* ridden = patrol::LevelManager::Instance()->CurrentBike.get();
            ASSERT_NE(ridden, nullptr) << "mode " << mode;
            engine::GameObject& v = *ridden;
            const std::string vehicle = v.path();
            int shown = 0;
            for (auto* r : v.getComponentsInChildren<engine::MeshRenderer>(true)) {
                // The rider on the seat; the officer's own rig rides along hidden.
                if (r->model.rfind("police_officer_", 0) != 0 || !r->gameObject().activeInHierarchy())
                    continue;
                ++shown;
                EXPECT_EQ(r->model, "police_officer_" + std::to_string(chosen)) << vehicle;
            }
            EXPECT_EQ(shown, 1) << vehicle << " with officer " << chosen;
        }
    }
}

// The helicopter's model turns its rotors with the flight's rotor rate: the nodes carry the turn
// HeliMovement gives its rotor objects, and no steady spin of their own.
TEST(HeliRotors, TheModelsRotorsTurnAtTheFlightsRate) {
    engine::Log::setConsole(false);
    ShippedGame game(patrol::kHeliMode, 1);
    game.world.runFor(1.0f);
    engine::Log::setConsole(true);
    engine::GameObject& heli = game.at("Vehicles/Heli1");
    ASSERT_TRUE(heli.activeInHierarchy());
    EXPECT_EQ(heli.getComponent<engine::ModelSpin>(), nullptr);
    auto& flight = *heli.getComponent<patrol::HeliMovement>();
    const auto* renderer = heli.getComponent<engine::MeshRenderer>();
    const auto nodeTurn = [&](const char* node) {
        for (const auto& [name, q] : renderer->nodeRotations())
            if (name == node) return q;
        ADD_FAILURE() << "no turn on " << node;
        return engine::Quaternion::identity();
    };
    for (float lift : {10.0f, 30.0f}) {
        flight.speed = lift;
        const float before = flight.rotorAngle();
        game.world.runFor(0.5f);
        EXPECT_NEAR(flight.rotorAngle() - before, 0.5f * lift * flight.helixSpeed,
                    0.05f * lift * flight.helixSpeed)
            << "at a lift of " << lift;
        EXPECT_NEAR(engine::Quaternion::dot(nodeTurn("RotorMain"), flight.helix->localRotation()), 1.0f,
                    1e-4f);
        EXPECT_NEAR(engine::Quaternion::dot(nodeTurn("RotorTail"), flight.helix2->localRotation()), 1.0f,
                    1e-4f);
    }
}

// Getting out of the helicopter: no fade round the routine, the hand-off shot for 4 s with the
// pilot still out of sight, then the pilot on foot with the helicopter's heading, the shot over
// and the helicopter put away.
TEST(HeliHandOff, GettingOutShowsTheShotForFourSecondsBeforeThePilotAppears) {
    engine::Log::setConsole(false);
    ShippedGame game(patrol::kHeliMode, 1);
    game.world.runFor(1.0f);
    engine::Log::setConsole(true);
    engine::GameObject& heli = game.at("Vehicles/Heli1");
    heli.transform().setEulerAngles({0, 90, 0});
    engine::GameObject& shot = game.at("HeleCutScene");
    engine::GameObject& rig = game.at("PlayerRig");
    EXPECT_FALSE(shot.activeSelf());
    game.at("HUD/Controls/ExitVehicle").getComponent<engine::Button>()->onClick.invoke();
    game.world.runFrames(1);
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_EQ(engine::Camera::main(), shot.getComponent<engine::Camera>()) << "the shot is on screen";
    EXPECT_FALSE(game.at("heliCam").activeSelf());
    EXPECT_TRUE(patrol::LevelManager::Instance()->IsEqipedMode) << "on foot from the press";
    game.world.runFor(3.9f);
    EXPECT_TRUE(shot.activeSelf());
    EXPECT_FALSE(rig.activeSelf()) << "the pilot is not out before the hand-off is over";
    EXPECT_TRUE(heli.activeSelf());
    game.world.runFor(0.4f);
    EXPECT_FALSE(shot.activeSelf()) << "the shot ends as the pilot is set down";
    EXPECT_TRUE(rig.activeSelf());
    EXPECT_EQ(rig.transform().parent(), nullptr);
    game.world.runFor(0.5f);
    EXPECT_FALSE(heli.activeSelf());
    EXPECT_TRUE(game.at("HUD/Controls/FPSControls").activeSelf());
    EXPECT_TRUE(game.at("HUD/Controls/EnterVehicle").activeSelf());
    game_fixture::expectSameAngles(game.at("PlayerRig/Player").transform().eulerAngles(), {0, 90, 0});
}

}  // namespace
