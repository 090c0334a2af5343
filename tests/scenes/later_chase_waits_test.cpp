// The getaway car of a later chase step, played as shipped: it stands parked while its step's
// pages show and drives off once they are read.
#include <gtest/gtest.h>

#include <string>

#include "content/game_content.hpp"
#include "missions/step_vehicles.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::Vector3;

// Height is left out, so a car that only settles on the ground does not count as moved. From (0,
// 0, 0) to (3, 9, 4) the result is 5.
float flatDistance(Vector3 a, Vector3 b) {
    return Vector3{a.x - b.x, 0, a.z - b.z}.magnitude();
}

TEST(LaterChase, TheGetawayCarWaitsForItsStepsPagesInEveryShippedLevel) {
    std::string error;
    const auto content = patrol::GameContent::load(PC_SOURCE_DIR "/content", error);
    ASSERT_TRUE(content) << error;
    int steps = 0;
    // Modes are numbered from one, so kModeCount is itself the last mode and the bound is
    // inclusive.
    for (int m = patrol::kBikeMode; m <= patrol::kModeCount; ++m) {
        const patrol::ModeTable* table = content->mode(m);
        if (table == nullptr) continue;
        for (size_t l = 0; l < table->levels.size(); ++l) {
            const patrol::LevelDescription& level = table->levels[l];
            // Starts at the second step, because only later steps are meant here.
            for (size_t k = 1; k < level.steps.size(); ++k) {
                const patrol::StepDescription& step = level.steps[k];
                // Keeps the pure chases: a target to follow and no gang beside it.
                if (step.kind != patrol::StepDescription::Kind::Chase || !step.target || !step.gang.empty())
                    continue;
                ++steps;
                const std::string where = "mode " + std::to_string(m) + " level " + std::to_string(l + 1) +
                                          " step " + std::to_string(k + 1);
                SCOPED_TRACE(where);
                engine::Log::setConsole(false);
                // A new game for every step keeps one chase from affecting the next.
                game_fixture::ShippedGame game(m, static_cast<int>(l + 1));
                engine::Log::setConsole(true);
                const std::string stepPath = "Levels/Mode" + std::to_string(m) + "Level" +
                                             std::to_string(l + 1) + "/Step" + std::to_string(k + 1);
                engine::GameObject& stepObject = game.at(stepPath);
                engine::GameObject& car = game.at(stepPath + "/Getaway");
                // A copy, so it keeps the starting point while the car moves.
                const Vector3 parked = car.transform().position();
                // The step's turn comes: its object shows, with its pages over it.
                stepObject.setActive(true);
                // The step is switched on directly, without playing the ones before it. Three
                // seconds is long enough for a car that ignores the pages to show itself, and the
                // one metre allowed covers small shifts.
                game.world.runFor(3.0f);
                EXPECT_LT(flatDistance(car.transform().position(), parked), 1.0f)
                    << "drove while the pages show";
                auto* starter = stepObject.getComponent<patrol::StepVehicles>();
                ASSERT_NE(starter, nullptr);
                starter->StartVehicles();  // the pages are read
                game.world.runFor(4.0f);
                // Measured from the parked position again, not from where the car stood when the
                // pages closed.
                EXPECT_GT(flatDistance(car.transform().position(), parked), 5.0f) << "did not drive off";
            }
        }
    }
    // Without this count the test would pass even if the filter above matched no step at all.
    EXPECT_GE(steps, 11) << "the shipped tables hold later pure chases";
}

}  // namespace
