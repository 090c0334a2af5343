/*
 * Steps an image's fill by a repeating call until it passes a limit drawn at random.
 */
#include "menus/bar_animation_script.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/ui/image.hpp"

namespace patrol {

void BarAnimationScript::onStart() {
    maxLimit = engine::Random::range(0.3f, 1.0f);
}

void BarAnimationScript::onEnable() {
    if (auto* bar = gameObject().getComponent<engine::Image>()) bar->setFillAmount(0.0f);
    // Ends a repeat left from an earlier showing, since two at once would fill the bar twice as
    // fast.
    cancelInvoke(&BarAnimationScript::Tick);
    repeat(&BarAnimationScript::Tick, kPeriod, kPeriod);
}

void BarAnimationScript::Tick() {
    auto* bar = gameObject().getComponent<engine::Image>();
    // Tested before the step, so a limit of 0.5 ends at about 0.501.
    if (bar == nullptr || bar->fillAmount() > maxLimit) {
        cancelInvoke(&BarAnimationScript::Tick);
        return;
    }
    bar->setFillAmount(bar->fillAmount() + kStep);
}

}  // namespace patrol
