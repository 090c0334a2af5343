/*
 * Flies the camera as a chain of short routines: each pointStep waits, starts the turn and the
 * move and then ends, and the move's completion starts the next step or end().
 */
#include "presentation/cut_scene_sript.hpp"

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/packages/tween/tween_service.hpp"

namespace patrol {

void CutSceneSript::onStart() {
    if (!camPoints.empty()) startRoutine(pointStep(0));
}

engine::Routine CutSceneSript::pointStep(std::size_t index) {
    CAmPointScript* point = camPoints[index].get();
    if (point == nullptr) co_return;
    co_await wait(point->waitTime);
    // Fetched again because the point may have gone during the wait.
    point = camPoints[index].get();
    engine::Transform* camera = cam.get();
    if (point == nullptr || camera == nullptr) co_return;
    if (engine::GameObject* next = point->nextPoint.get()) {
        engine::GameObject* previous = lastRevealed_.get();
        // With five points, index 2 still hides the previous object (2 + 3 <= 5), while index 3
        // leaves it shown.
        if (previous != nullptr && index + 3 <= camPoints.size()) previous->setActive(false);
        next->setActive(true);
        lastRevealed_ = engine::Ref<engine::GameObject>(next);
    }
    auto& tweens = world().service<engine::TweenService>();
    tweens.rotate(*camera, point->transform().localEulerAngles(), kTurnSeconds);
    // The tween may outlast this component, so the callback holds a Ref, not this, and the chain
    // stops if the component is gone or inactive.
    engine::Ref<CutSceneSript> self(this);
    tweens.move(*camera, point->transform().position(), kMoveSeconds).onComplete([self, index] {
        CutSceneSript* s = self.get();
        if (s == nullptr || !s->isActiveAndEnabled()) return;
        if (index + 1 < s->camPoints.size()) {
            s->startRoutine(s->pointStep(index + 1));
        } else {
            s->startRoutine(s->end());
        }
    });
}

engine::Routine CutSceneSript::end() {
    co_await wait(kEndWait);
    finished_ = true;
}

}  // namespace patrol
