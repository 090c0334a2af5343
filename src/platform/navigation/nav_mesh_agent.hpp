#pragma once
// An agent that walks its object over the world's NavMesh. setDestination plans at once (there
// is never a pending path); each frame the agent speeds up, brakes before the end and slides
// along the mesh towards the next corner, so it never leaves the mesh. Moving the object by code
// moves the agent with it: it is snapped back onto the mesh and its path is planned again.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/navigation/nav_mesh.hpp"

namespace engine {

class NavMeshAgent final : public Behaviour {
public:
    // --- Settings --------------------------------------------------------------------------
    float speed = 3.5f;             ///< top speed, m/s
    float angularSpeed = 120.0f;    ///< turning speed, degrees/s
    float acceleration = 8.0f;      ///< m/s², speeding up and braking
    float stoppingDistance = 0.0f;  ///< stop this far before the destination
    float radius = 0.5f;
    float height = 2.0f;
    bool autoBraking = true;     ///< slow down to arrive instead of overshooting
    bool updatePosition = true;  ///< move the transform; otherwise only nextPosition moves
    bool updateRotation = true;  ///< turn the transform towards the way it is moving
    int areaMask = NavAreas::kAllAreas;

    // --- Orders ----------------------------------------------------------------------------
    /// Plans a path to `target`. False when the agent is not on the mesh or the target is nowhere
    /// near it (the old path is then dropped); a partial path still counts as a path.
    bool setDestination(const Vector3& target);
    /// Plans a path to `target` from where the agent stands without following it.
    bool calculatePath(const Vector3& target, NavMeshPath& out) const;
    /// Stops moving and keeps the path; resume() carries on along it.
    void stop() { setIsStopped(true); }
    void resume() { setIsStopped(false); }
    void setIsStopped(bool stopped);
    bool isStopped() const { return stopped_; }
    /// Forgets the path and the destination.
    void resetPath();
    /// Moves the agent and its object to the mesh point nearest `position`, dropping the path.
    bool warp(const Vector3& position);

    // --- State -----------------------------------------------------------------------------
    bool isOnNavMesh() const { return location_.valid(); }
    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    Vector3 destination() const { return destination_; }
    NavMeshPathStatus pathStatus() const { return path_.status; }
    /// The path ahead: where the agent stands, then the corners still to reach.
    NavMeshPath path() const;
    /// The corner the agent is heading for (its position when it has no path).
    Vector3 steeringTarget() const;
    /// Length of the path still ahead; 0 without a path.
    float remainingDistance() const;
    Vector3 velocity() const { return velocity_; }
    /// Where the agent is in its simulation; the transform follows when updatePosition is set.
    Vector3 nextPosition() const { return location_.valid() ? location_.position : lastWritten_; }

    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;

private:
    NavMesh* mesh() const;
    /// Finds the agent's polygon again after a bake, a move by code or an enable.
    void relocate(const Vector3& position);
    bool plan();
    void advance(float dt);
    void turnTowards(const Vector3& direction, float dt);

    NavMeshLocation location_;
    int meshVersion_ = -1;
    Vector3 lastWritten_;
    Vector3 destination_;
    NavMeshPath path_;  // full corners from the planning point
    std::size_t nextCorner_ = 0;
    bool hasPath_ = false;
    bool stopped_ = false;
    float currentSpeed_ = 0.0f;
    Vector3 velocity_;
    bool warnedOffMesh_ = false;
};

}  // namespace engine
