#pragma once
#include "platform/core/component.hpp"
#include "platform/navigation/nav_mesh_agent.hpp"
#include "platform/render/line_renderer.hpp"

namespace patrol {

/// A simple route line from its own position to a fixed target, planned every frame; the agent
/// plans and never moves.
class PathDisplay final : public engine::Behaviour {
public:
    engine::Ref<engine::LineRenderer> line;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::NavMeshAgent> agent;

    void onStart() override;
    void onUpdate() override;

private:
    void ClearPath();
};

}  // namespace patrol
