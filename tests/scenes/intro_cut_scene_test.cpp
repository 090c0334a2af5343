// A level's intro cut-scene as shipped: its timeline cuts from the flight to the orbit shot, the
// gang car runs the man down on the way, and the intro ends into play, on its own or when the
// player closes the pages.
#include <gtest/gtest.h>

#include <string>

#include "content/game_content.hpp"
#include "platform/animation/animator.hpp"
#include "platform/animation/playable_director.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "scenes/prefabs/cut_scene_prefab.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

// The console stays quiet while the game loads.
struct Quiet {
    Quiet() { engine::Log::setConsole(false); }
};

struct Intro {
    Quiet quiet;
    game_fixture::ShippedGame game;
    std::string level;
    Intro(int mode, int number)
        : game(mode, number), level("Levels/Mode" + std::to_string(mode) + "Level" + std::to_string(number)) {
        engine::Log::setConsole(true);
    }
    engine::GameObject& at(const std::string& path) { return game.at(level + "/" + path); }
    std::string liveCamera() const {
        engine::Camera* c = engine::Camera::main();
        return c != nullptr ? c->gameObject().name() : "";
    }
};

TEST(IntroCutScene, TheTimelineCutsFromTheFlightToTheOrbitAndEndsIntoPlay) {
    Intro intro(patrol::kBikeMode, 2);
    engine::GameObject& cut = intro.at("CutScene");
    intro.game.world.runFor(0.5f);
    ASSERT_TRUE(cut.activeInHierarchy());
    EXPECT_EQ(intro.liveCamera(), "FlightCamera");
    EXPECT_FALSE(intro.at("Step1").activeSelf()) << "the first step waits for the intro";

    intro.game.world.runFor(3.3f);
    EXPECT_EQ(intro.liveCamera(), "OrbitCamera");
    auto* civilian = intro.at("CutScene/Cast/Civilian").getComponent<engine::Animator>();
    ASSERT_NE(civilian, nullptr);
    EXPECT_EQ(civilian->currentState(), "Dead") << "the gang car did not run the man down";

    intro.game.world.runFor(1.7f);  // the intro's five seconds are up
    EXPECT_FALSE(cut.activeSelf());
    EXPECT_TRUE(intro.at("Step1").activeSelf());
    EXPECT_EQ(intro.liveCamera(), "bikeCam");
}

TEST(IntroCutScene, InEveryStreetIntroTheManIsDownWhileTheFlightStillShowsHim) {
    std::string error;
    const auto content = patrol::GameContent::load(PC_SOURCE_DIR "/content", error);
    ASSERT_TRUE(content) << error;
    const patrol::ModeTable* table = content->mode(patrol::kBikeMode);
    ASSERT_NE(table, nullptr);
    int intros = 0;
    for (size_t l = 0; l < table->levels.size(); ++l) {
        const patrol::LevelDescription& level = table->levels[l];
        if (!level.cutScene) continue;
        ++intros;
        SCOPED_TRACE("level " + std::to_string(l + 1));
        Intro intro(patrol::kBikeMode, static_cast<int>(l + 1));
        // Just before the cut to the orbit, in scaled seconds at the level's timeline speed.
        const float cut = static_cast<float>(patrol::prefab::kFlightShotEnd) / level.cutsceneSpeed;
        intro.game.world.runFor(cut - 0.1f);
        EXPECT_EQ(intro.liveCamera(), "FlightCamera");
        auto* civilian = intro.at("CutScene/Cast/Civilian").getComponent<engine::Animator>();
        ASSERT_NE(civilian, nullptr);
        EXPECT_EQ(civilian->currentState(), "Dead");
    }
    EXPECT_GE(intros, 3);
}

TEST(IntroCutScene, ClosingThePagesSkipsItAtOnceAndTheirCardComesBackUp) {
    Intro intro(patrol::kBikeMode, 2);
    auto* card = intro.game.at("Panels/Instruction/Card").getComponent<engine::RectTransform>();
    ASSERT_NE(card, nullptr);
    const engine::Vector2 asBuilt = card->anchoredPosition;
    intro.game.world.runFor(1.0f);
    ASSERT_TRUE(intro.at("CutScene").activeSelf());
    EXPECT_LT(card->anchoredPosition.y, asBuilt.y - 300.0f) << "the pages should read as a caption";
    ASSERT_TRUE(intro.game.at("Panels/Instruction/Continue").getComponent<engine::Button>()->click());
    intro.game.world.runFor(0.1f);
    EXPECT_FALSE(intro.at("CutScene").activeSelf());
    EXPECT_TRUE(intro.at("Step1").activeSelf());
    EXPECT_EQ(intro.liveCamera(), "bikeCam");
    EXPECT_EQ(card->anchoredPosition.y, asBuilt.y);
    // The intro's own close later changes nothing.
    intro.game.world.runFor(5.0f);
    EXPECT_FALSE(intro.at("CutScene").activeSelf());
    EXPECT_EQ(intro.liveCamera(), "bikeCam");
}

TEST(IntroCutScene, TheTimelineRunsAtTheLevelsSpeed) {
    // Level 15's intro is four seconds at one and a quarter speed: the flight is cut short.
    Intro intro(patrol::kBikeMode, 15);
    auto* director = intro.at("CutScene").getComponent<engine::PlayableDirector>();
    ASSERT_NE(director, nullptr);
    intro.game.world.runFor(2.0f);
    EXPECT_NEAR(director->time(), 2.0 * 1.25, 0.1);
    EXPECT_EQ(intro.liveCamera(), "FlightCamera");
    intro.game.world.runFor(1.0f);  // past the cut at 3.6 timeline seconds, 2.9 s in
    EXPECT_EQ(intro.liveCamera(), "OrbitCamera");
}

TEST(IntroCutScene, OnTheWaterNobodyCrossesAStreet) {
    Intro intro(patrol::kBoatMode, 2);
    intro.game.world.runFor(0.5f);
    EXPECT_EQ(intro.liveCamera(), "FlightCamera");
    EXPECT_EQ(intro.game.world.find(intro.level + "/CutScene/Cast"), nullptr);
    intro.game.world.runFor(3.3f);
    EXPECT_EQ(intro.liveCamera(), "OrbitCamera");
}

}  // namespace
