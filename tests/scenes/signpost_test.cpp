// Free mode's signposts as shipped: from where the officer starts, a route line on the ground
// to each marked mission zone along the streets, going with its zone.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.hpp"
#include "platform/render/line_renderer.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

float flat(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3{a.x - b.x, 0, a.z - b.z}.magnitude();
}

TEST(FreeModeSignposts, EachZoneHasALineFromTheStartToIt) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kFreeMode, 1);
    engine::Log::setConsole(true);
    game.world.runFor(0.5f);
    const std::string area = "Levels/Mode4Level1";
    const engine::Vector3 start = game.at(area + "/SpawnPoint").transform().position();
    int zones = 0;
    for (int k = 1; k <= 5; ++k) {
        engine::GameObject* zone = game.world.find(area + "/Zone" + std::to_string(k));
        if (zone == nullptr) continue;
        ++zones;
        SCOPED_TRACE(zone->name());
        auto* line = game.at(area + "/" + zone->name() + "/Signpost").getComponent<engine::LineRenderer>();
        ASSERT_NE(line, nullptr);
        ASSERT_GE(line->positionCount(), 2);
        EXPECT_LT(flat(line->getPosition(0), start), 0.5f);
        EXPECT_LT(flat(line->getPosition(line->positionCount() - 1), zone->transform().position()), 1.0f);
        // Hidden with its zone.
        zone->setActive(false);
        EXPECT_FALSE(line->isActiveAndEnabled());
    }
    EXPECT_GE(zones, 2);
}

}  // namespace
