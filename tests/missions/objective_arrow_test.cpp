// The direction arrow over the player: it points to the nearest objective on the minimap while
// the officer is on foot, and in free mode from the vehicles too; riding in a story level (where
// the route line leads) it is hidden.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/packages/minimap/minimap_item.hpp"
#include "platform/ui/button.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::Vector3;

struct Arrow {
    game_fixture::ShippedGame game;

    Arrow(int mode, int level) : game(mode, level) {
        engine::Log::setConsole(false);
        game.world.runFor(0.5f);
        for (int page = 0; page < 2; ++page) {
            if (engine::GameObject* skip = game.world.find("Panels/Instruction/Skip"))
                if (auto* b = skip->getComponent<engine::Button>()) b->onClick.invoke();
            game.world.runFrames(1);
        }
        game.world.runFor(0.5f);
    }
    bool shown() { return game.at("ObjectiveArrow/Pointer/Shape").activeInHierarchy(); }
    // Degrees between where the pointer points and where the nearest marker lies, seen from above.
    float offBy(const engine::Transform& from) {
        const engine::Transform& pointer = game.at("ObjectiveArrow/Pointer").transform();
        Vector3 best;
        float bestDistance = std::numeric_limits<float>::max();
        for (auto* item : game.world.findObjectsOfType<engine::MinimapItem>()) {
            if (!item->isVisibleOnMap()) continue;
            const Vector3 way = item->transform().position() - from.position();
            if (way.sqrMagnitude() < 1.0f) continue;  // the player's own marker
            if (way.sqrMagnitude() < bestDistance) {
                bestDistance = way.sqrMagnitude();
                best = way;
            }
        }
        const Vector3 f = pointer.forward();
        const float a = std::atan2(f.x, f.z) - std::atan2(best.x, best.z);
        return std::abs(std::remainder(a, 6.2831853f)) * 57.29578f;
    }
};

TEST(ObjectiveArrow, HiddenWhileRidingInAStoryLevel) {
    Arrow a(1, 1);
    EXPECT_FALSE(a.shown());
}

TEST(ObjectiveArrow, PointsToTheNearestZoneInFreeModeAndFollowsThePlayer) {
    Arrow a(4, 1);
    ASSERT_TRUE(a.shown());
    const engine::Transform& arrow = a.game.at("ObjectiveArrow").transform();
    EXPECT_LT(a.offBy(arrow), 25.0f);
    // Over the player wherever the player goes.
    const auto* lm = a.game.at("LevelManager").getComponent<patrol::LevelManager>();
    ASSERT_NE(lm, nullptr);
    auto over = [&](const engine::GameObject* o) {
        if (o == nullptr) return false;
        Vector3 way = arrow.position() - o->transform().position();
        way.y = 0.0f;
        return way.magnitude() < 1.0f && arrow.position().y > o->transform().position().y + 2.0f;
    };
    EXPECT_TRUE(over(lm->CurrentBike.get()) || over(lm->PlayerMain.get()));
}

}  // namespace
