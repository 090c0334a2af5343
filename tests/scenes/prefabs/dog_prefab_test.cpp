// Dog mode as shipped: the dog control group's buttons act on the level's dog, and the jaw's
// pick-up button takes the evidence in reach in the dog's mouth.
#include <gtest/gtest.h>

#include "enemies/deer_controllers.hpp"
#include "enemies/dog_jaw.hpp"
#include "platform/animation/animator.hpp"
#include "platform/ui/button.hpp"
#include "session/game_manager.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

// Plays the shipped dog levels through their HUD buttons and checks what happens to the dog, its
// animator and the evidence. The DogGame constructor loads level 1 of dog mode, lets it run for a
// second, then looks up the dog and its controller. GoogleTest builds a new DogGame for each
// TEST_F, so a test starts with a newly loaded level. press() invokes a button's onClick directly,
// with no pointer input. The on-foot test builds its own game because it needs level 4.
struct DogGame : ::testing::Test {
    DogGame() : game(patrol::kDogMode, 1) {
        game.world.runFor(1.0f);
        dog = &game.at("Vehicles/Dog1");
        controller = dog->getComponent<patrol::DeerControllers>();
    }
    void press(const std::string& button) {
        game.at("HUD/Controls/dogControls/" + button).getComponent<engine::Button>()->onClick.invoke();
    }
    ShippedGame game;
    engine::GameObject* dog = nullptr;
    patrol::DeerControllers* controller = nullptr;
};

TEST_F(DogGame, TheControlButtonsFlyTheDogAndPlayItsMoves) {
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(game.at("HUD/Controls/dogControls").activeSelf()) << "the player runs the dog";
    auto* animator = dog->getComponent<engine::Animator>();
    for (const char* move : {"Attack1", "Attack2", "Creep", "Jump"}) {
        SCOPED_TRACE(move);
        press(move);
        // Read straight after the press with no frame run in between, so the animator has had no
        // update in which to use the trigger up.
        EXPECT_TRUE(animator->isTriggerSet(move));
        animator->resetTrigger(move);
    }
    press("Fly");
    EXPECT_EQ(controller->curState, patrol::DeerState::flying);
    game.world.runFor(6.0f);
    EXPECT_GT(dog->transform().position().y, 10.0f) << "up and hovering over the island";
    // The same button toggles: the first press switched the state to flying, this one switches it
    // back, both within the click.
    press("Fly");
    EXPECT_EQ(controller->curState, patrol::DeerState::normal);
}

TEST_F(DogGame, ThePickUpButtonShowsByTheEvidenceAndTheDogCarriesItOff) {
    engine::GameObject& pickButton = game.at("HUD/Controls/dogControls/PickUp");
    EXPECT_FALSE(pickButton.activeSelf());
    engine::GameObject* evidence = nullptr;
    // Keeps the last tagged object found; with none, the pointer stays null and the assertion
    // below stops the test.
    for (engine::GameObject* thing : game.world.findAllWithTag(patrol::DogJaw::kPickUpTag)) evidence = thing;
    ASSERT_NE(evidence, nullptr);
    const engine::Vector3 at = evidence->transform().position();
    dog->transform().setPosition({at.x, at.y - 0.2f, at.z - 0.6f});
    game.world.runFor(0.2f);
    ASSERT_TRUE(pickButton.activeSelf()) << "shown while the evidence is in reach";
    pickButton.getComponent<engine::Button>()->onClick.invoke();
    patrol::DogJaw* jaw = patrol::DogJaw::instance();
    ASSERT_NE(jaw, nullptr);
    EXPECT_TRUE(jaw->pickbool);
    EXPECT_FALSE(pickButton.activeSelf());
    EXPECT_EQ(evidence->transform().parent(), &jaw->transform());
    // Only the dog is moved. The evidence follows because the jaw is now its parent, and the 1 m
    // tolerance leaves room for the jaw's offset from the dog's own position.
    dog->transform().setPosition({at.x + 20, at.y - 0.2f, at.z});
    game.world.runFor(0.2f);
    EXPECT_NEAR(evidence->transform().position().x, at.x + 20, 1.0f) << "carried along";
}

// The handler leaves the dog on the island's ground and stays in the level; walking into the sea
// still fails it.
TEST(DogIslandOnFoot, TheHandlerStandsOnTheIslandButTheSeaFailsHim) {
    ShippedGame game(patrol::kDogMode, 4);
    game.world.runFor(1.0f);
    game.at("HUD/Controls/ExitVehicle").getComponent<engine::Button>()->onClick.invoke();
    game.world.runFor(3.0f);
    engine::GameObject& officer = game.at("PlayerRig/Player");
    ASSERT_TRUE(officer.activeInHierarchy()) << "out of the dog";
    EXPECT_NEAR(officer.transform().position().y, 1.0f, 0.2f) << "on the island's ground";
    // Checked before the move to the sea, so the loss seen at the end can only have come from that
    // move.
    EXPECT_FALSE(patrol::GameManager::Instance().isLost()) << "standing on the island is not the sea";
    officer.transform().setPosition({0, 0.0f, 200.0f});  // off the island, on the sea
    game.world.runFor(0.5f);
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
}

}  // namespace
