/*
 * Checks the ladder decisions against a table of situations around a single ladder. Each row gives
 * a position, a goal and the climbing and grounded flags, and names the move expected from one
 * call to ladderMove. Rows do not depend on each other, since every call gets its whole state as
 * arguments.
 */
#include <gtest/gtest.h>

#include "tools/levels/ladder_route.hpp"

using engine::Vector3;
using patrol::levels::LadderMove;
using patrol::levels::LadderSpot;

namespace {

// A ladder up the wall at z = 10 to an 8 m roof over z > 10; the climber stands on its -Z side.
const std::vector<LadderSpot> kLadders{{{14, 0, 10}, {0, 0, -1}, 8.0f}};

// Only the field that fits the kind is compared: at for WalkTo, vertical for Climb, neither for
// None.
struct Case {
    const char* what;
    Vector3 me;
    Vector3 to;
    bool climbing;
    bool grounded;
    LadderMove::Kind kind;
    Vector3 at;          // WalkTo
    float vertical = 0;  // Climb
};

TEST(LadderRoute, AWalkerGoesUpAndDownTheLadderThatServesTheRoof) {
    using K = LadderMove::Kind;
    // The wall is at z = 10. The foot spot at z = 8.8 lies 1.2 m in front of it, and the top spot
    // at z = 10.9 lies 0.9 m in on the roof, at y = 8. The climbing flag matters near the edge: at
    // z = 10.45 a climber bound for the street keeps backing and is not sent to the top spot
    // again.
    const Case cases[] = {
        {"on the street to the street", {0, 0, 0}, {0, 0, 30}, false, true, K::None, {}},
        {"on the street to the roof: to the ladder's foot",
         {0, 0, 0},
         {14, 8, 16},
         false,
         true,
         K::WalkTo,
         {14, 0, 8.8f}},
        {"at the foot: face the wall and climb", {14, 0, 8.85f}, {14, 8, 16}, false, true, K::Climb, {}, 1},
        {"half way up, bound for the roof", {14, 4, 9.55f}, {14, 8, 16}, true, false, K::Climb, {}, 1},
        {"at the top, bound for the roof: on over the edge",
         {14, 8.7f, 9.6f},
         {14, 8, 16},
         true,
         false,
         K::Climb,
         {},
         1},
        {"on the roof to a point on it: straight, off the mesh",
         {14, 8, 11},
         {14, 8, 16},
         false,
         true,
         K::WalkTo,
         {14, 8, 16}},
        {"on the roof, sent below: to the ladder's top",
         {20, 8, 20},
         {0, 0, 40},
         false,
         true,
         K::WalkTo,
         {14, 8, 10.9f}},
        {"behind the top: back over the edge", {14, 8, 10.9f}, {0, 0, 40}, false, true, K::Climb, {}, -1},
        {"backing to the edge, past that spot: on backing",
         {14, 8, 10.45f},
         {0, 0, 40},
         true,
         true,
         K::Climb,
         {},
         -1},
        {"half way down, bound for the street", {14, 4, 9.55f}, {0, 0, 40}, true, false, K::Climb, {}, -1},
        {"a roof across the street, as high: not the ladder's",
         {0, 0, 0},
         {14, 8, -4},
         false,
         true,
         K::None,
         {}},
        {"a roof no ladder serves: nothing to do", {0, 0, 0}, {100, 12, 100}, false, true, K::None, {}},
    };
    for (const Case& c : cases) {
        const LadderMove m = patrol::levels::ladderMove(kLadders, c.me, c.to, c.climbing, c.grounded);
        EXPECT_EQ(m.kind, c.kind) << c.what;
        if (c.kind == K::WalkTo) {
            // Five centimetres of slack, so the spots in the table can be rounded.
            EXPECT_LT(Vector3::distance(m.at, c.at), 0.05f) << c.what;
        }
        if (c.kind == K::Climb) {
            EXPECT_EQ(m.vertical, c.vertical) << c.what;
            // Heading 0 looks along +Z, into the wall, and is expected on the way down too: the
            // climber backs over the edge instead of turning round.
            EXPECT_NEAR(m.facing, 0.0f, 0.01f) << c.what << ": facing the wall";
        }
    }
}

}  // namespace
