/*
 * Tells the player why a vehicle passing over an open checkpoint did not count. The checkpoint is
 * looked up among the parents once on start; each vehicle entry asks open(), picks the text and
 * restarts the routine that hides the notice. showing_ records that this object put the notice up,
 * so disabling it leaves a notice it did not show alone.
 */
#include "missions/check_point_overhead.hpp"

#include "missions/check_point.hpp"
#include "missions/levels_script.hpp"
#include "missions/player_tags.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/collider.hpp"
#include "platform/ui/text.hpp"

namespace patrol {

void CheckPointOverhead::onStart() {
    checkPoint_ = gameObject().getComponentInParent<CheckPoint>();
}

const char* CheckPointOverhead::reasonFor(const CheckPoint& checkPoint) {
    return checkPoint.isFPSPoint ? kOnFootOnly : kTooHigh;
}

bool CheckPointOverhead::open() const {
    const CheckPoint* cp = checkPoint_.get();
    if (cp == nullptr || !cp->isActiveAndEnabled()) return false;
    // A police-station point stays active once reached and just its triggers go off, so the active
    // test above cannot tell that it is done.
    bool triggerOn = false;
    for (engine::Collider* c : cp->gameObject().getComponents<engine::Collider>())
        triggerOn = triggerOn || (c->isTrigger() && c->enabled());
    const LevelsScript* script = LevelsScript::Instance();
    return triggerOn && (script == nullptr || !script->isOutOfTurn(cp->gameObject()));
}

void CheckPointOverhead::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag(kVehicleTag) || !open()) return;
    const char* why = reasonFor(*checkPoint_);
    engine::Log::info("Checkpoint " + checkPoint_->gameObject().path() + " not counted: " + why);
    engine::GameObject* shown = notice.get();
    if (shown == nullptr) return;
    if (auto* text = shown->getComponentInChildren<engine::Text>(true)) text->text = why;
    shown->setActive(true);
    showing_ = true;
    // The earlier countdown is dropped first: a second entry 2 s after the first keeps the notice
    // up until 5 s instead of losing it at 3 s.
    stopAllRoutines();
    startRoutine(HideNotice());
}

engine::Routine CheckPointOverhead::HideNotice() {
    co_await wait(kNoticeSeconds);
    engine::setActive(notice, false);
    showing_ = false;
}

void CheckPointOverhead::onDisable() {
    // Reached or left behind with the level: its notice goes with it.
    if (showing_) engine::setActive(notice, false);
    showing_ = false;
}

}  // namespace patrol
