#pragma once
// Ladders, as the autopilot uses them: a roof is reached only up its ladder. A walker below a
// roof it is sent to heads for the ladder's foot, turns to face the wall and pushes the stick
// on until it stands on the roof; one on a roof sent below walks to the ladder's top, turns to
// face the roof and backs over the edge onto the ladder, then down to the foot.
#include <optional>
#include <vector>

#include "platform/math/vector3.hpp"

namespace engine {
class World;
}

namespace patrol::levels {

struct LadderSpot {
    engine::Vector3 foot;  // against the wall
    engine::Vector3 out;   // flat, away from the wall
    float top = 0.0f;      // world height of the roof
    /// Where a walker stands to climb it, in front of its foot.
    engine::Vector3 approach() const { return foot + out * 1.2f; }
    /// Where a walker on the roof stands to go down it, behind its top.
    engine::Vector3 onRoof() const { return engine::Vector3{foot.x, top, foot.z} - out * 0.9f; }
};

/// Every active ladder of the world.
std::vector<LadderSpot> laddersOf(engine::World& world);

/// The ladder to the roof `at` stands on (a point more than 2 m over the ground below it), or
/// none: the nearest ladder whose top is at that height.
std::optional<LadderSpot> ladderToRoof(const std::vector<LadderSpot>& ladders, const engine::Vector3& at);

/// What a walker at `me` sent to `to` does about ladders this frame.
struct LadderMove {
    enum class Kind { None, WalkTo, Climb } kind = Kind::None;
    engine::Vector3 at;     // WalkTo: the point to walk straight to (Climb: the ladder's foot)
    bool straight = false;  // WalkTo: off the mesh (on a roof): head straight there
    float facing = 0.0f;    // Climb: the heading to turn to, degrees
    float vertical = 0.0f;  // Climb: the stick, +1 up, -1 down
};

/// `climbing` is set while the character holds on to a ladder.
LadderMove ladderMove(const std::vector<LadderSpot>& ladders, const engine::Vector3& me,
                      const engine::Vector3& to, bool climbing, bool grounded);

}  // namespace patrol::levels
