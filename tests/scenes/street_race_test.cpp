// The bike mode's street race played as shipped: the rival drives its whole route through the
// city once the race's pages are closed and, with a player who stays at the start, wins at the
// finish line; and no parked street car stands on, and no traffic lane crosses, the route of any
// level's rival, getaway car or bus.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/game_content.hpp"
#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/traffic/traffic_lane.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using engine::Vector3;

float flatDistance(Vector3 a, Vector3 b) {
    return Vector3{a.x - b.x, 0, a.z - b.z}.magnitude();
}

// Distance on the ground plane from p to the segment a-b.
float distanceToSegment(Vector3 p, Vector3 a, Vector3 b) {
    const Vector3 ab{b.x - a.x, 0, b.z - a.z};
    const Vector3 ap{p.x - a.x, 0, p.z - a.z};
    const float len2 = Vector3::dot(ab, ab);
    const float t = len2 > 0 ? std::clamp(Vector3::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return flatDistance(p, a + ab * t);
}

// Distance on the ground plane between the segments a-b and c-d (0 where they cross).
float distanceBetweenSegments(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    auto cross = [](Vector3 o, Vector3 p, Vector3 q) {
        return (p.x - o.x) * (q.z - o.z) - (p.z - o.z) * (q.x - o.x);
    };
    const float d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
    if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0.0f;
    return std::min({distanceToSegment(a, c, d), distanceToSegment(b, c, d), distanceToSegment(c, a, b),
                     distanceToSegment(d, a, b)});
}

using Game = game_fixture::ShippedGame;

TEST(StreetRace, TheRivalDrivesItsRouteAndWinsAgainstAPlayerWhoStaysBehind) {
    engine::Log::setConsole(false);
    Game game(patrol::kBikeMode, 5);
    engine::World& world = game.world;
    engine::GameObject* rival = world.find("Levels/Mode1Level5/Racer", true);
    ASSERT_NE(rival, nullptr);
    const Vector3 start = rival->transform().position();
    world.runFor(4.0f);
    EXPECT_LT(flatDistance(rival->transform().position(), start), 1.0f)
        << "the rival waits while the race's pages are read";
    world.runFor(11.0f);
    EXPECT_GT(flatDistance(rival->transform().position(), start), 60.0f) << "the rival drives off";
    double lostAt = -1.0;
    for (int s = 15; s < 70 && lostAt < 0; ++s) {
        world.runFor(1.0f);
        if (patrol::GameManager::Instance().isLost()) lostAt = world.clock().time;
    }
    engine::Log::setConsole(true);
    ASSERT_GT(lostAt, 0.0) << "the rival never reached the finish; it stands at "
                           << rival->transform().position().x << ", " << rival->transform().position().z;
    EXPECT_LT(flatDistance(rival->transform().position(), {120, 0, 180}), 12.0f) << "stopped at the finish";
    world.runFor(1.0f);
    engine::GameObject* failed = world.find("Panels/LevelFailed", true);
    ASSERT_NE(failed, nullptr);
    EXPECT_TRUE(failed->activeInHierarchy());
    // The player never reached the first checkpoint; the finish line counted the rival anyway.
    engine::GameObject* first = world.find("Levels/Mode1Level5/Step1/CheckPoint1", true);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
}

TEST(StreetRace, NoParkedCarOrTrafficLaneIsOnTheRouteOfARivalAGetawayCarOrABus) {
    std::string error;
    const auto content = patrol::GameContent::load(PC_SOURCE_DIR "/content", error);
    ASSERT_TRUE(content) << error;
    engine::Log::setConsole(false);
    Game game(patrol::kBikeMode, 1);
    engine::Log::setConsole(true);
    engine::GameObject* parked = game.world.find("ParkedCar", true);
    ASSERT_NE(parked, nullptr);
    const Vector3 at = parked->transform().position();
    const auto lanes = game.world.findObjectsOfType<engine::traffic::TrafficLane>();
    ASSERT_FALSE(lanes.empty());
    // Half a car's width on each side and a metre to spare.
    constexpr float kClearance = 0.9f + 0.9f + 1.0f;
    int routes = 0;
    for (int m = patrol::kBikeMode; m <= patrol::kModeCount; ++m) {
        const patrol::ModeTable* table = content->mode(m);
        if (table == nullptr) continue;
        for (size_t l = 0; l < table->levels.size(); ++l) {
            const patrol::LevelDescription& level = table->levels[l];
            std::vector<const patrol::RouteDescription*> driven;
            if (level.bus) driven.push_back(&*level.bus);
            for (const auto& step : level.steps) {
                if (step.target) driven.push_back(&*step.target);
                if (step.enemyCar) driven.push_back(&*step.enemyCar);
            }
            for (const auto* route : driven) {
                ++routes;
                for (size_t i = 0; i + 1 < route->points.size(); ++i) {
                    const Vector3 from = route->points[i], to = route->points[i + 1];
                    EXPECT_GT(distanceToSegment(at, from, to), kClearance)
                        << "the parked car: mode " << m << " level " << l + 1 << ", route leg " << i + 1;
                    // Nor does the street traffic drive across it.
                    for (const engine::traffic::TrafficLane* lane : lanes) {
                        const auto& p = lane->points();
                        for (size_t k = 0; k + 1 < p.size(); ++k) {
                            EXPECT_GT(distanceBetweenSegments(from, to, p[k], p[k + 1]), kClearance)
                                << "lane " << lane->gameObject().name() << ": mode " << m << " level "
                                << l + 1 << ", route leg " << i + 1;
                        }
                    }
                }
            }
        }
    }
    EXPECT_GE(routes, 4) << "the tables hold the rivals, getaway cars and buses";
}

}  // namespace
