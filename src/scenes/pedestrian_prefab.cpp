/*
 * Picks standing places for pedestrians on the city's street grid and builds a physical figure at
 * each. pedestrianSpots first gathers the places named by the levels of all modes, then walks the
 * street lines block by block, thins the candidates by a fixed stride and drops those too near a
 * gathered place. pedestrians turns the surviving spots into objects under one root. The choice
 * uses no randomness, so the same content gives the same crowd.
 */
#include "scenes/pedestrian_prefab.hpp"

#include <string>

#include "platform/animation/animator.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "scenes/game_content.hpp"
#include "scenes/layers.hpp"
#include "scenes/model_table.hpp"
#include "scenes/world_prefabs.hpp"
#include "vehicles/collision_script.hpp"

namespace patrol::prefab {

namespace {
using engine::Vector3;

constexpr float kMass = 70.0f;
constexpr float kHeight = 1.8f;
constexpr int kSpotStride = 4;  // one pavement spot in so many gets a pedestrian
// Out from the street's centre line: on the pavement, just short of the block's wall.
constexpr float kAcross = CityLayout::kStreetWidth / 2.0f - 1.0f;
// Along the street from the mid-block street light, clear of it and of the trees.
constexpr float kAlong = 6.0f;

void addPoints(std::vector<Vector3>& out, const std::vector<Vector3>& points) {
    out.insert(out.end(), points.begin(), points.end());
}

// Every place a level sends the player to or puts people at.
void placesOf(const LevelDescription& level, bool spawn, std::vector<Vector3>& out) {
    // False for the levels nested in free-roam missions, whose own spawnPosition is therefore not
    // kept clear; the rest of such a level counts as usual.
    if (spawn) out.push_back(level.spawnPosition);
    out.push_back(level.playerTarget);
    for (const StepDescription& step : level.steps) {
        addPoints(out, step.points);
        addPoints(out, step.gang);
        addPoints(out, step.cover);
        if (step.destination) out.push_back(*step.destination);
        if (step.finish) out.push_back(*step.finish);
        // Only the end of the target's route is kept clear, not the points on the way. back()
        // requires the route to have at least one point.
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

// Distance is measured flat, ignoring height, so a raised place still clears the pavement beneath
// it. A spot exactly kPedestrianClearance away passes.
bool clear(const Vector3& at, const std::vector<Vector3>& places) {
    for (const Vector3& p : places) {
        const Vector3 d{at.x - p.x, 0.0f, at.z - p.z};
        if (d.magnitude() < kPedestrianClearance) return false;
    }
    return true;
}
}  // namespace

std::vector<PedestrianSpot> pedestrianSpots(const GameContent& content) {
    using L = CityLayout;
    std::vector<Vector3> places;
    for (const auto& table : content.modes) {
        // A mode may have no level table; it then adds nothing to avoid.
        if (!table) continue;
        for (const LevelDescription& level : table->levels) placesOf(level, true, places);
    }
    std::vector<PedestrianSpot> spots;
    const float half = L::kHalfExtent;
    int n = 0;
    for (const float line : L::streetLines()) {
        for (float along = -half + L::kBlockPitch / 2; along < half; along += L::kBlockPitch) {
            for (const bool alongZ : {true, false}) {
                // Counted before any candidate is skipped, so a spot lost to the clearance check
                // does not shift which later ones are picked or their side of the street.
                const int index = n++;
                if (index % kSpotStride != 0) continue;
                // The city's outer streets have blocks on their inner side only.
                float side = (index / kSpotStride) % 2 == 0 ? 1.0f : -1.0f;
                // Picked spots alternate sides (index 0 gives 1, 4 gives -1, 8 gives 1), but these
                // two checks override that on the outermost streets. The one-unit margin lets a
                // line slightly off the edge still match.
                if (line >= half - 1.0f) side = -1.0f;
                if (line <= -half + 1.0f) side = 1.0f;
                const float a = along + kAlong;
                const Vector3 at =
                    alongZ ? Vector3{line + side * kAcross, 0, a} : Vector3{a, 0, line + side * kAcross};
                if (!clear(at, places)) continue;
                // Facing the street: towards its centre line.
                const float yaw = alongZ ? (side > 0 ? -90.0f : 90.0f) : (side > 0 ? 180.0f : 0.0f);
                // For a street along Z, side 1 stands at larger x than the centre line, so yaw -90
                // turns the figure towards -X, back to the street.
                spots.push_back({at, yaw});
            }
        }
    }
    return spots;
}

engine::GameObject& pedestrian(engine::Scene& s, engine::GameObject& parent, int index,
                               const PedestrianSpot& spot) {
    auto& o = s.createObject("Pedestrian" + std::to_string(index + 1), &parent);
    o.setLayer(layers::kDefault);
    o.transform().setPosition(spot.position);
    o.transform().setEulerAngles({0, spot.yaw, 0});
    // A box stands on its own where a capsule would roll; a car's hit tips it over.
    auto& box = o.addComponent<engine::BoxCollider>();
    box.setSize({0.6f, kHeight, 0.4f});
    // Raised by half the height, 0.9, so the box's underside sits at the object's origin, at
    // ground level.
    box.setCenter({0, kHeight / 2.0f, 0});
    auto& body = o.addComponent<engine::Rigidbody>();
    body.setMass(kMass);
    o.addComponent<engine::Animator>().addParameter(CollisionScript::kDeathTrigger,
                                                    engine::AnimatorParameterType::Trigger);
    // The index doubles as the civilian variant, so neighbours in the list ask for different ones.
    dress(o, Look::Civilian, index);
    o.addComponent<CollisionScript>();
    return o;
}

engine::GameObject& pedestrians(engine::Scene& s, engine::GameObject& city, const GameContent& content) {
    auto& root = s.createObject("Pedestrians", &city);
    const std::vector<PedestrianSpot> spots = pedestrianSpots(content);
    // Indices number the surviving spots, so names run from Pedestrian1 without gaps, and a level
    // change that removes a spot renumbers those after it.
    for (size_t i = 0; i < spots.size(); ++i) pedestrian(s, root, static_cast<int>(i), spots[i]);
    return root;
}

}  // namespace patrol::prefab
