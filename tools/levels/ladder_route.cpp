#include "ladder_route.hpp"

#include <cmath>

#include "combat/ladder.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/collider.hpp"
#include "scenes/prefabs/ladder_prefab.hpp"

namespace patrol::levels {

using engine::Vector3;

namespace {
constexpr float kRoofOver = 2.0f;  // a point this far over the ground is on a roof
constexpr float kAt = 0.35f;       // close enough to a spot to turn and climb
constexpr float kRadToDeg = 57.2957795f;

Vector3 flat(Vector3 v) {
    return {v.x, 0.0f, v.z};
}

float heading(Vector3 d) {
    return std::atan2(d.x, d.z) * kRadToDeg;
}

// The ladder whose top is at the height `y` nearest to `at`, with `at` on its roof: behind its
// wall and within the level tables' reach of its foot (a roof across the street is another's).
std::optional<LadderSpot> ladderAt(const std::vector<LadderSpot>& ladders, const Vector3& at, float y) {
    constexpr float kReach = 30.0f;
    std::optional<LadderSpot> best;
    float bestDistance = kReach;
    for (const LadderSpot& l : ladders) {
        if (std::fabs(l.top - y) > 1.0f) continue;
        if (Vector3::dot(flat(at - l.foot), l.out) > 1.2f) continue;  // in front of the wall
        const float d = Vector3::distance(flat(l.foot), flat(at));
        if (d < bestDistance) {
            bestDistance = d;
            best = l;
        }
    }
    return best;
}
std::optional<LadderSpot> nearest(const std::vector<LadderSpot>& ladders, const Vector3& at) {
    std::optional<LadderSpot> best;
    float bestDistance = 1e30f;
    for (const LadderSpot& l : ladders) {
        const float d = Vector3::distance(flat(l.foot), flat(at));
        if (d < bestDistance) {
            bestDistance = d;
            best = l;
        }
    }
    return best;
}
}  // namespace

std::vector<LadderSpot> laddersOf(engine::World& world) {
    std::vector<LadderSpot> out;
    world.forEachObject([&](engine::GameObject& o) {
        if (!o.activeInHierarchy() || o.getComponent<Ladder>() == nullptr) return;
        const auto* zone = o.getComponent<engine::BoxCollider>();
        if (zone == nullptr) return;
        LadderSpot l;
        l.foot = o.transform().position();
        l.out = flat(o.transform().forward()).normalized();
        l.top = l.foot.y + zone->size().y - prefab::kLadderOverTop;
        out.push_back(l);
    });
    return out;
}

std::optional<LadderSpot> ladderToRoof(const std::vector<LadderSpot>& ladders, const Vector3& at) {
    if (at.y < kRoofOver) return std::nullopt;
    return ladderAt(ladders, at, at.y);
}

LadderMove ladderMove(const std::vector<LadderSpot>& ladders, const Vector3& me, const Vector3& to,
                      bool climbing, bool grounded) {
    LadderMove move;
    const bool upThere = me.y > kRoofOver;
    const bool sentUp = to.y > me.y + kRoofOver;
    const bool sentDown = upThere && to.y < me.y - kRoofOver;
    if (climbing && !grounded) {
        // On the ladder: on up or down, as the target lies.
        const std::optional<LadderSpot> l = nearest(ladders, me);
        move.kind = LadderMove::Kind::Climb;
        move.vertical = l && to.y > l->top - 1.0f ? 1.0f : -1.0f;
        move.facing = l ? heading(l->out * -1.0f) : 0.0f;
        if (l) move.at = l->foot;
        return move;
    }
    if (sentUp) {
        const std::optional<LadderSpot> l = ladderToRoof(ladders, to);
        if (!l) return move;
        if (Vector3::distance(flat(me), flat(l->approach())) > kAt && !climbing) {
            move.kind = LadderMove::Kind::WalkTo;
            move.at = l->approach();
            return move;
        }
        move.kind = LadderMove::Kind::Climb;
        move.at = l->foot;
        move.facing = heading(l->out * -1.0f);
        move.vertical = 1.0f;
        return move;
    }
    if (sentDown) {
        const std::optional<LadderSpot> l = ladderAt(ladders, me, me.y);
        if (!l) return move;
        // Between that spot and the edge the walker is backing over it: on with that.
        const bool atTop = Vector3::distance(flat(me), flat(l->onRoof())) <= kAt ||
                           Vector3::distance(flat(me), flat(l->foot)) < 1.0f;
        if (!atTop && !climbing) {
            move.kind = LadderMove::Kind::WalkTo;
            move.at = l->onRoof();
            move.straight = true;
            return move;
        }
        // Face the roof and back over the edge onto the ladder.
        move.kind = LadderMove::Kind::Climb;
        move.at = l->foot;
        move.facing = heading(l->out * -1.0f);
        move.vertical = -1.0f;
        return move;
    }
    if (upThere && std::fabs(to.y - me.y) <= kRoofOver && ladderAt(ladders, me, me.y)) {
        // On the roof, to a point on it: the roof is off the mesh.
        move.kind = LadderMove::Kind::WalkTo;
        move.at = to;
        move.straight = true;
    }
    return move;
}

}  // namespace patrol::levels
