/*
 * Decides every frame whether the pointer is captured and applies the answer to the input service.
 * Enabling turns the touch look and move areas on; disabling turns them off and frees the pointer.
 * The time scale of the previous frame is kept to notice the end of a pause.
 */
#include "combat/on_foot_controls.hpp"

#include "combat/playerrotate.hpp"
#include "missions/level_manager.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "session/game_manager.hpp"

namespace patrol {

namespace {
// An unset panel counts as hidden.
bool shown(const engine::Ref<engine::GameObject>& o) {
    return o && o->activeInHierarchy();
}
}  // namespace

bool OnFootControls::wantsLock() const {
    if (engine::Time::timeScale() <= 0.0f || GameManager::Instance().isLost()) return false;
    if (const playerrotate* look = gameObject().getComponent<playerrotate>();
        look != nullptr && look->paused())
        return false;
    // Without a level manager there are no panels to check, so the pointer may be captured.
    if (const LevelManager* lm = LevelManager::Instance()) {
        const Game_Dialogues& d = lm->Game_Elements;
        if (lm->isComplete || shown(d.Instruction_Canves) || shown(d.LevelComplete) || shown(d.LevelFailed) ||
            shown(d.FinalComplete) || shown(d.GameExit))
            return false;
    }
    return true;
}

void OnFootControls::onUpdate() {
    const float scale = engine::Time::timeScale();
    // Back from the pause panel: the look picks up again without another Escape.
    if (lastTimeScale_ <= 0.0f && scale > 0.0f) {
        // Runs before wantsLock, which refuses the capture while the look is paused.
        if (playerrotate* look = gameObject().getComponent<playerrotate>()) look->resumeLook();
    }
    lastTimeScale_ = scale;
    engine::Input& input = engine::Input::current();
    const bool lock = wantsLock();
    input.setCursorLocked(lock);
    input.setCursorVisible(!lock);
}

void OnFootControls::onEnable() {
    engine::Input& input = world().service<engine::Input>();
    input.setTouchLook(true);
    input.setTouchMove(true);
}

void OnFootControls::onDisable() {
    // Looks the service up again and tolerates its absence, unlike onEnable.
    if (auto* input = world().findService<engine::Input>()) {
        input->setCursorLocked(false);
        input->setCursorVisible(true);
        input->setTouchLook(false);
        input->setTouchMove(false);
    }
}

}  // namespace patrol
