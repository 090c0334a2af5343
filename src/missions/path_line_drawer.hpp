#pragma once
// The route line: a line along the navigation path from the player's vehicle to the level's
// target, kept up to date while the player drives and cleared while they are on foot. In boat
// mode the path keeps to the water. When no path can be found the last line stays, so a target
// the mesh cannot reach does not blank the way the player was shown. The path is planned again
// when the vehicle has gone a few metres from where the last one started, when the target moves
// or changes, and twice a second besides (traffic and doors change what can be reached), not
// every frame.
#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/render/line_renderer.hpp"

namespace patrol {

class PathLineDrawer final : public engine::Behaviour {
public:
    /// The on-foot player; no line is drawn while it is active.
    engine::Ref<engine::GameObject> fpsPlayer;
    /// Navigation area mask used in boat mode.
    int waterLayer = 0;
    /// The target; set from the mission script when its intro ends.
    engine::Ref<engine::Transform> destination;
    /// Every drawn point is raised by this much.
    float heightOffset = 1.0f;

    void onStart() override;
    void onUpdate() override;

    /// How far the vehicle goes from the last plan's start before the path is planned again.
    static constexpr float kReplanDistance = 2.5f;
    /// How far the target moves before the path is planned again.
    static constexpr float kTargetMoved = 0.5f;
    /// Seconds after which the path is planned again anyway.
    static constexpr float kReplanInterval = 0.5f;

private:
    bool planDue(const engine::Vector3& start, const engine::Transform& target) const;
    void draw();

    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::LineRenderer> lineRenderer_;
    // The last plan: where it started, the target it went to and where that stood, and when.
    bool planned_ = false;
    engine::Ref<engine::Transform> plannedTarget_;
    engine::Vector3 plannedStart_;
    engine::Vector3 plannedEnd_;
    double plannedAt_ = 0.0;
};

}  // namespace patrol
