// Chase gates in a level: the chased boat opens each gate by driving through it, which shows the
// gate's checkpoint; the player taking it arms the gate again. Played on a copy of the shipped
// content whose speedboat chase has a gate on the getaway's route.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/button.hpp"
#include "support/game/shipped_game.hpp"
#include "support/scratch_dir.hpp"

namespace {

namespace fs = std::filesystem;

/// The shipped content with one gate added to boat mode's speedboat chase (level 4).
std::string contentWithAGate(const testing_support::ScratchDir& dir) {
    const fs::path content = fs::path(dir.path()) / "content";
    fs::copy(PC_SOURCE_DIR "/content", content, fs::copy_options::recursive);
    const fs::path table = content / "levels" / "mode2.json";
    nlohmann::json j = nlohmann::json::parse(std::ifstream(table));
    for (auto& level : j["levels"]) {
        for (auto& step : level["steps"]) {
            if (step["kind"] != "chase" || !step.contains("target")) continue;
            const auto& route = step["target"]["route"];
            const auto& a = route[0];
            const auto& b = route[1];
            // Half way along the first leg of the getaway's route.
            step["gates"] =
                nlohmann::json::array({nlohmann::json::array({(a[0].get<float>() + b[0].get<float>()) / 2, 0,
                                                              (a[2].get<float>() + b[2].get<float>()) / 2})});
            std::ofstream(table) << j.dump(2);
            return content.string();
        }
    }
    ADD_FAILURE() << "boat mode has no chase with a chased boat to put a gate on";
    return content.string();
}

TEST(ChaseGate, TheChasedBoatOpensTheGateAndThePlayerTakingItsCheckpointArmsItAgain) {
    engine::Log::setConsole(false);
    testing_support::ScratchDir dir;
    const std::string content = contentWithAGate(dir);
    // Find the chase level's number in the changed table.
    const nlohmann::json j = nlohmann::json::parse(std::ifstream(content + "/levels/mode2.json"));
    int levelNumber = 0;
    for (size_t i = 0; i < j["levels"].size() && levelNumber == 0; ++i) {
        for (const auto& step : j["levels"][i]["steps"]) {
            if (step.contains("gates")) levelNumber = static_cast<int>(i + 1);
        }
    }
    ASSERT_GT(levelNumber, 0);
    game_fixture::ShippedGame game(2, levelNumber, content);
    engine::GameObject* gate = nullptr;
    // Other modes' levels have gates of their own: take the one in this level.
    const std::string level = "Levels/Mode2Level" + std::to_string(levelNumber) + "/";
    game.world.forEachObject([&](engine::GameObject& o) {
        if (o.name() == "Gate1" && o.path().rfind(level, 0) == 0) gate = &o;
    });
    ASSERT_NE(gate, nullptr);
    auto* gateBox = gate->getComponent<engine::BoxCollider>();
    engine::GameObject& checkpoint = gate->transform().children().front()->gameObject();
    EXPECT_FALSE(checkpoint.activeSelf()) << "armed: the checkpoint waits for the chased boat";

    // Close the pages; the getaway drives off and through the gate.
    game.world.runFor(0.5f);
    for (int i = 0; i < 3; ++i) {
        if (engine::GameObject* skip = game.world.find("Panels/Instruction/Skip")) {
            if (auto* b = skip->getComponent<engine::Button>()) b->onClick.invoke();
        }
        game.world.runFrames(2);
    }
    for (int i = 0; i < 60 * 60 && !checkpoint.activeSelf(); ++i) game.world.runFrames(1);
    ASSERT_TRUE(checkpoint.activeSelf()) << "the chased boat drove through the gate";
    EXPECT_FALSE(gateBox->enabled()) << "an opened gate ignores the chased boat until it is taken";

    // The player's boat reaches the gate's checkpoint.
    engine::GameObject* boat = patrol::LevelManager::Instance()->CurrentBike.get();
    ASSERT_NE(boat, nullptr);
    boat->transform().setPosition(gate->transform().position() + engine::Vector3{0, 0.5f, 0});
    for (int i = 0; i < 30 && checkpoint.activeSelf(); ++i) game.world.runFrames(1);
    EXPECT_FALSE(checkpoint.activeSelf()) << "the player took the checkpoint";
    EXPECT_TRUE(gateBox->enabled()) << "taken: the gate is armed again";
}

}  // namespace
