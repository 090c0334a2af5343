/*
 * Draws the agent's path to the target every frame, and once a second makes the agent drop the
 * path it holds.
 */
#include "missions/path_display.hpp"

#include "platform/core/world.hpp"

namespace patrol {

void PathDisplay::onStart() {
    repeat(&PathDisplay::ClearPath, 1.0f, 1.0f);
}

void PathDisplay::ClearPath() {
    if (engine::NavMeshAgent* a = agent.get()) a->resetPath();
}

void PathDisplay::onUpdate() {
    engine::LineRenderer* l = line.get();
    engine::NavMeshAgent* a = agent.get();
    const engine::Transform* t = target.get();
    if (l == nullptr) return;
    if (l->positionCount() < 1) l->setPositionCount(1);
    // Set before the checks below, so the line's start follows this object even when there is no
    // path and the later points stay put.
    l->setPosition(0, transform().position());
    if (a == nullptr || t == nullptr) return;
    a->setDestination(t->position());
    a->stop();
    const engine::NavMeshPath path = a->path();
    if (path.corners.size() < 2) return;
    l->setPositionCount(static_cast<int>(path.corners.size()));
    for (size_t i = 1; i < path.corners.size(); ++i) l->setPosition(static_cast<int>(i), path.corners[i]);
}

}  // namespace patrol
