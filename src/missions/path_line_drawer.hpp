#pragma once
// The route line: a line along the navigation path from the player's vehicle to the level's
// target, redrawn every frame while the player drives and cleared while they are on foot. In
// boat mode the path keeps to the water. When no path can be found the last line stays, so a
// target the mesh cannot reach does not blank the way the player was shown.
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

private:
    void draw();

    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<engine::LineRenderer> lineRenderer_;
};

}  // namespace patrol
