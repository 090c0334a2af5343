/*
 * Keeps a line drawn along the navigation path from the player's vehicle to the target. The target
 * arrives through a callback left with the mission script, and without one nothing is planned.
 * Each update first moves this object to the vehicle and then draws, because the plan starts from
 * this object's position. The planned fields describe the last attempt, whether or not it found a
 * path.
 */
#include "missions/path_line_drawer.hpp"

#include "missions/level_manager.hpp"
#include "missions/levels_script.hpp"
#include "platform/core/world.hpp"
#include "session/game_manager.hpp"
#include "session/game_mode.hpp"

namespace patrol {

void PathLineDrawer::onStart() {
    lineRenderer_ = gameObject().getComponent<engine::LineRenderer>();
    agent_ = gameObject().getComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* agent = agent_.get()) {
        // Stays off until draw has a target and switches it on.
        agent->setEnabled(false);
        // It plans; the route line's object is placed by hand.
        agent->updatePosition = false;
        agent->updateRotation = false;
        if (GameManager::Instance().currentMode == kBoatMode) agent->areaMask = waterLayer;
    }
    if (LevelsScript* script = LevelsScript::Instance()) {
        // The list belongs to the script, so the callback holds a Ref and checks it on each call
        // instead of capturing this.
        engine::Ref<PathLineDrawer> self(this);
        script->cutSceneOver.push_back([self] {
            PathLineDrawer* drawer = self.get();
            LevelsScript* s = LevelsScript::Instance();
            if (drawer != nullptr && s != nullptr) drawer->destination = s->playerTarget;
        });
    }
}

void PathLineDrawer::onUpdate() {
    engine::LineRenderer* line = lineRenderer_.get();
    if (line == nullptr) return;
    if (engine::GameObject* onFoot = fpsPlayer.get(); onFoot != nullptr && onFoot->activeInHierarchy()) {
        line->setPositionCount(0);
        planned_ = false;  // back in the vehicle, the line is drawn at once
        return;
    }
    if (GameManager::Instance().currentMode == kFreeMode) return;
    if (LevelManager* lm = LevelManager::Instance()) {
        if (engine::GameObject* vehicle = lm->CurrentBike.get())
            transform().setPosition(vehicle->transform().position());
    }
    draw();
}

// A first plan or a new target is due at once; otherwise time or either distance decides. With a
// still target, 1 m driven after 0.2 s is not due, but 2.5 m is, and so is 0.5 s.
bool PathLineDrawer::planDue(const engine::Vector3& start, const engine::Transform& target) const {
    if (!planned_ || plannedTarget_.get() != &target) return true;
    if (world().clock().unscaledTime - plannedAt_ >= kReplanInterval) return true;
    return engine::Vector3::distance(start, plannedStart_) >= kReplanDistance ||
           engine::Vector3::distance(target.position(), plannedEnd_) >= kTargetMoved;
}

void PathLineDrawer::draw() {
    engine::Transform* target = destination.get();
    engine::NavMeshAgent* agent = agent_.get();
    engine::LineRenderer* line = lineRenderer_.get();
    if (target == nullptr || agent == nullptr || line == nullptr) return;
    if (!agent->enabled()) agent->setEnabled(true);
    const std::vector<engine::Transform*> children = transform().children();  // a copy: hiding may reorder
    for (engine::Transform* child : children) child->gameObject().setActive(false);
    const engine::Vector3 start = transform().position();
    if (!planDue(start, *target)) return;
    // Recorded before the search, so a failed one also waits for planDue instead of being repeated
    // every frame.
    planned_ = true;
    plannedTarget_ = target;
    plannedStart_ = start;
    plannedEnd_ = target->position();
    plannedAt_ = world().clock().unscaledTime;
    agent->warp(start);
    engine::NavMeshPath path;
    // Only a path that arrives is drawn: an unreachable target keeps the line that was there.
    if (!agent->calculatePath(plannedEnd_, path) || path.status != engine::NavMeshPathStatus::Complete)
        return;
    std::vector<engine::Vector3> points;
    points.reserve(path.corners.size());
    for (const engine::Vector3& corner : path.corners)
        points.push_back(corner + engine::Vector3::up() * heightOffset);
    line->setPositions(std::move(points));
}

}  // namespace patrol
