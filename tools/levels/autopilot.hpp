#pragma once
// The autopilot: plays the running level with the inputs a player has and nothing else. Each
// frame it reads the current objective from the level's mission script (the next checkpoint of
// the chain, the chased car or destination, the kill targets, the escorted bus), plans a path on
// the navigation mesh (the water in boat mode) and steers along its corners with the
// "Horizontal" and "Vertical" axes, braking before sharp corners; it taps the HUD buttons to
// close the instruction pages and to get in and out; on foot it walks relative to the camera,
// turns the view with "Mouse X"/"Mouse Y" as a drag would, and fires "Fire1" at kill targets.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ladder_route.hpp"
#include "platform/core/ref.hpp"
#include "platform/math/vector3.hpp"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace patrol::levels {

/// Turns one view axis by feeding an input axis, learning how far a unit of input turns it.
class AxisServo {
public:
    /// The input for this frame that brings `angle` (degrees) towards `wanted`.
    float step(float angle, float wanted);

private:
    float response_ = 0.0f;  // degrees per unit of input, learnt
    float lastInput_ = 0.0f;
    std::optional<float> lastAngle_;
};

class Autopilot {
public:
    explicit Autopilot(engine::World& world);
    /// Reads the objective and sets the inputs for the next frame.
    void update();
    /// What the autopilot is after now, for a failure's reason ("checkpoint Step1/CheckPoint2").
    const std::string& objective() const { return objective_; }
    /// Set when the current step has objectives the autopilot cannot play.
    const std::string& unsupported() const { return unsupported_; }
    /// Heads for `at` instead of the mission script's objective (a free-mode zone, a start
    /// spot): on foot when `onFoot`, else riding, getting off or on first. `what` names it.
    void goTo(const engine::Vector3& at, bool onFoot, const std::string& what);
    /// Taps the HUD button at `path` if it shows, no quicker than a thumb would; true if tapped.
    bool tap(const char* path) { return click(path); }

private:
    struct Goal {
        enum class Kind { Wait, Drive, Walk, Kill, Follow };
        Kind kind = Kind::Wait;
        engine::Vector3 at;
        engine::Vector3 velocity;  // of a moving target
        bool fullSpeed = false;    // a chase: catch it
        engine::GameObject* target = nullptr;
        std::optional<engine::Vector3> then;  // the checkpoint after this one
        bool ring = false;                    // a ring in the air, flown through along `ringAxis`
        engine::Vector3 ringAxis;
    };
    Goal readGoal();
    /// Sets this frame's inputs for `goal`.
    void pursue(const Goal& goal);
    void drive(const Goal& goal);
    void walk(const engine::Vector3& to, bool run);
    void fly(const Goal& goal, engine::GameObject& heli);
    void hover(engine::GameObject& heli, float height);
    /// True when the street runs clear under the straight line to `to` (no block to fly over).
    bool streetClear(const engine::Vector3& from, const engine::Vector3& to);
    /// True when the ground under `at` is the street (the mesh), not a block's roof.
    bool overStreet(const engine::Vector3& at) const;
    /// The boat level's jetty that `at` stands on, or null.
    engine::GameObject* jettyFor(const engine::Vector3& at) const;
    /// How far `at` is from the jetty's deck (0 on it), flat.
    static float deckDistance(const engine::GameObject& jetty, const engine::Vector3& at);
    /// The point of the jetty's deck nearest to `at`, a stride in from its edge.
    static engine::Vector3 nearestOnDeck(const engine::GameObject& jetty, const engine::Vector3& at);
    /// True when `at` stands on the land or a jetty (the walkable mesh), not a boat's deck.
    bool onLand(const engine::Vector3& at) const;
    /// The lift axis that takes the helicopter to `height` and holds it there.
    float liftInput(engine::GameObject& heli, float height) const;
    void kill(const Goal& goal);
    /// True when a shot from the gun towards the target would strike it first.
    bool inLineOfFire(const Goal& goal);
    void stopDriving();
    /// Sets a point beside whatever held the vehicle still, to drive round it.
    void planDetour(engine::GameObject& car, const engine::Vector3& aim);
    bool click(const char* path);
    /// The HUD object at `path` when it is showing, else null.
    engine::GameObject* hud(const char* path);
    engine::GameObject* vehicle() const;
    float vehicleSpeedKmh() const;
    /// The path on the mesh, its bends moved `clearance` metres out from what they turn round.
    const std::vector<engine::Vector3>& pathTo(const engine::Vector3& from, const engine::Vector3& to,
                                               int mask, float clearance = 0.0f);
    void widenCorners(float clearance, int mask);

    engine::World& world_;
    std::string objective_;
    std::string unsupported_;
    double lastTap_ = -1.0;
    double stuckSince_ = -1.0;
    double reverseUntil_ = -1.0;
    double burstSince_ = -1.0;  // when the present burst of fire began
    float reverseSteer_ = 0.0f;
    engine::Vector3 detour_;
    double detourUntil_ = -1.0;
    // The planned path, kept until the target moves or a fresh plan is due.
    std::vector<engine::Vector3> path_;
    engine::Vector3 pathGoal_;
    double pathTime_ = -1.0;
    double clearTime_ = -1.0;
    bool clear_ = false;
    bool comingIn_ = false;    // the boat is on its way in from a jetty's berth
    engine::Vector3 contact_;  // where its hull last lay against the jetty
    AxisServo yaw_;
    AxisServo pitch_;
    AxisServo mount_;  // turns the dog
    std::map<std::string, engine::Ref<engine::GameObject>> hud_;
    std::optional<std::vector<LadderSpot>> ladders_;  // read once: ladders stand still
};

/// The shortest signed turn from heading `from` to heading `to`, degrees in (-180, 180].
float headingDelta(float from, float to);
/// The heading of a direction on the ground, degrees (positive turns +Z towards +X).
float headingOf(const engine::Vector3& direction);

}  // namespace patrol::levels
