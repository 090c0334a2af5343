/*
 * Fills the city's pavements with standing people. pedestrians() sets the collision rule for
 * fallen bodies, gathers the traffic lanes found under the city and asks pedestrianSpots() where
 * people may stand. That function first collects the positions named by the levels of all modes,
 * then walks the street grid and drops candidates too near one of them or a lane. The surviving
 * spots go one by one to pedestrian(), which builds the body. The lanes must therefore be in the
 * city before pedestrians() runs, and the crowd does not depend on which level is being played.
 */
#include "scenes/prefabs/pedestrian_prefab.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/game_content.hpp"
#include "content/model_table.hpp"
#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/traffic/traffic_lane.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/world_prefabs.hpp"
#include "vehicles/collision_script.hpp"
#include "vehicles/pedestrian.hpp"

namespace patrol::prefab {

namespace {
using engine::Vector3;

constexpr float kMass = 70.0f;
constexpr float kHeight = 1.8f;
constexpr int kSpotStride = 5;  // one pavement spot in so many (odd: both ways of the grid)
// Out from the street's centre line: on the pavement, just short of the block's wall.
constexpr float kAcross = CityLayout::kStreetWidth / 2.0f - 1.0f;
// Along the street from the mid-block street light, clear of it and of the trees.
constexpr float kAlong = 6.0f;

void addPoints(std::vector<Vector3>& out, const std::vector<Vector3>& points) {
    out.insert(out.end(), points.begin(), points.end());
}

// Every place a level sends the player to or puts people at.
void placesOf(const LevelDescription& level, bool spawn, std::vector<Vector3>& out) {
    // The start position counts for a mode's own levels. Levels nested in free-roam missions come
    // through the recursion below with false, and the mission's zone, if it has one, is added
    // beside them.
    if (spawn) out.push_back(level.spawnPosition);
    out.push_back(level.playerTarget);
    for (const StepDescription& step : level.steps) {
        addPoints(out, step.points);
        addPoints(out, step.gang);
        addPoints(out, step.cover);
        if (step.destination) out.push_back(*step.destination);
        if (step.finish) out.push_back(*step.finish);
        // Only the last point of the target's path counts, as with the bus below, so people may
        // stand along the rest of the route. The list must not be empty, since back() needs an
        // element.
        if (step.target) out.push_back(step.target->points.back());
    }
    if (level.bus) out.push_back(level.bus->points.back());
    if (level.freeRoam) {
        for (const FreeMissionDescription& m : level.freeRoam->missions) {
            if (m.zone) out.push_back(m.zone->position);
            placesOf(m.level, false, out);
        }
    }
    if (level.endless) {
        for (const ZoneDescription& z : level.endless->spots) out.push_back(z.position);
        for (const EndlessMissionDescription& m : level.endless->missions) {
            addPoints(out, m.points);
            if (m.chaseCar) out.push_back(*m.chaseCar);
        }
    }
}

bool clear(const Vector3& at, const std::vector<Vector3>& places) {
    // Height is ignored, so a place on a roof also keeps the pavement below it free. A distance of
    // exactly kPedestrianClearance passes, and an empty list accepts every spot.
    for (const Vector3& p : places) {
        const Vector3 d{at.x - p.x, 0.0f, at.z - p.z};
        if (d.magnitude() < kPedestrianClearance) return false;
    }
    return true;
}

// Distance on the ground from `p` to the segment a-b.
float toSegment(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab{b.x - a.x, 0.0f, b.z - a.z};
    const Vector3 ap{p.x - a.x, 0.0f, p.z - a.z};
    const float len2 = Vector3::dot(ab, ab);
    // t is how far along a-b the nearest point lies, clamped so that it never leaves the segment.
    // For a = (0, 0), b = (10, 0) and p = (5, 9) on the ground, t = 50 / 100 = 0.5 and the
    // distance is 9. Two equal points would divide by zero, so t stays 0 and the distance to a is
    // used.
    const float t = len2 > 0.0f ? std::clamp(Vector3::dot(ap, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (ap - ab * t).magnitude();
}

bool offTheLanes(const Vector3& at, const std::vector<std::vector<Vector3>>& lanes) {
    for (const auto& lane : lanes) {
        for (size_t i = 0; i < lane.size(); ++i) {
            // The modulo closes the loop: in a lane of four points, point 3 is joined back to
            // point 0. With the figures in the header, a lane on the pedestrian's own side is 9 -
            // 4 = 5 m away, under the limit, so that spot is refused.
            if (toSegment(at, lane[i], lane[(i + 1) % lane.size()]) < kLaneClearance) return false;
        }
    }
    return true;
}
}  // namespace

std::vector<PedestrianSpot> pedestrianSpots(const GameContent& content,
                                            const std::vector<std::vector<Vector3>>& lanes) {
    using L = CityLayout;
    std::vector<Vector3> places;
    for (const auto& table : content.modes) {
        // A mode's table pointer may be null; such a mode adds no places.
        if (!table) continue;
        for (const LevelDescription& level : table->levels) placesOf(level, true, places);
    }
    std::vector<PedestrianSpot> spots;
    const float half = L::kHalfExtent;
    int n = 0;
    for (const float line : L::streetLines()) {
        // Starting half a pitch in from the edge and stepping a whole pitch puts each value in the
        // middle of a block.
        for (float along = -half + L::kBlockPitch / 2; along < half; along += L::kBlockPitch) {
            for (const bool alongZ : {true, false}) {
                // Counted for every candidate, before any test can reject it. A new level can then
                // remove spots but never shift which of the others are picked.
                const int index = n++;
                if (index % kSpotStride != 0) continue;
                // The ring road round the city is the way across it, driven flat out: nobody
                // waits at its kerbs.
                if (std::fabs(line) >= half - 1.0f) continue;
                // Index 10, for example, is even, so it lies on a street along z; 10 / 5 = 2 is
                // even too, so side is +1. The person stands at line + kAcross and turns by -90
                // degrees to look back towards the line.
                const float side = (index / kSpotStride) % 2 == 0 ? 1.0f : -1.0f;
                const float a = along + kAlong;
                const Vector3 at =
                    alongZ ? Vector3{line + side * kAcross, 0, a} : Vector3{a, 0, line + side * kAcross};
                if (!clear(at, places) || !offTheLanes(at, lanes)) continue;
                // Facing the street: towards its centre line.
                const float yaw = alongZ ? (side > 0 ? -90.0f : 90.0f) : (side > 0 ? 180.0f : 0.0f);
                spots.push_back({at, yaw});
            }
        }
    }
    return spots;
}

// The index picks the civilian model as well as the name, so neighbours in the spot list get
// different variants passed to dress().
engine::GameObject& pedestrian(engine::Scene& s, engine::GameObject& parent, int index,
                               const PedestrianSpot& spot) {
    auto& o = s.createObject("Pedestrian" + std::to_string(index + 1), &parent);
    o.setLayer(layers::kDefault);
    o.transform().setPosition(spot.position);
    o.transform().setEulerAngles({0, spot.yaw, 0});
    // A box stands on its own where a capsule would roll; a car's hit tips it over.
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({0.6f, kHeight, 0.4f});
    // Raised by half the height so that the object's origin, placed on the spot, is at the feet.
    box.setCenter({0, kHeight / 2.0f, 0});
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setMass(kMass);
    o.addComponent<engine::Animator>().addParameter(CollisionScript::kDeathTrigger,
                                                    engine::AnimatorParameterType::Trigger);
    dress(o, Look::Civilian, index);
    o.addComponent<CollisionScript>();
    // Must be the layer that fallenBodiesMeetOnlyTheGround() sets up, or a body lying down would
    // keep colliding with cars.
    o.addComponent<Pedestrian>().fallenLayer = layers::kFallen;
    return o;
}

void fallenBodiesMeetOnlyTheGround(engine::PhysicsWorld& physics) {
    // Runs over all 32 layers, the fallen layer included, so bodies do not pile up on one another.
    // The default layer gets false, which keeps that contact on; standing pedestrians are on it as
    // well as the ground. Repeating the call changes nothing.
    for (int layer = 0; layer < 32; ++layer)
        physics.ignoreLayerCollision(layers::kFallen, layer, layer != layers::kDefault);
}

engine::GameObject& pedestrians(engine::Scene& s, engine::GameObject& city, const GameContent& content) {
    fallenBodiesMeetOnlyTheGround(s.world().service<engine::PhysicsWorld>());
    auto& root = s.createObject("Pedestrians", &city);
    std::vector<std::vector<Vector3>> lanes;
    // If the city has no lanes the list stays empty and the lane test accepts every spot.
    for (const auto* lane : city.getComponentsInChildren<engine::traffic::TrafficLane>(true))
        lanes.push_back(lane->points());
    const std::vector<PedestrianSpot> spots = pedestrianSpots(content, lanes);
    for (size_t i = 0; i < spots.size(); ++i) pedestrian(s, root, static_cast<int>(i), spots[i]);
    return root;
}

}  // namespace patrol::prefab
