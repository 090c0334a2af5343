/*
 * Turns the position of the last hit into an arrow angle and a fade value and writes both to the
 * HUD object. hit() stores the source and restarts the timer, onUpdate() advances it, and both end
 * in place(), which works out the pose afresh from that state. A slot kept as a world service
 * holds the indicator that of() returns.
 */
#include "platform/packages/damageindicator/damage_indicator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/math/mathf.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine::damageindicator {

namespace {
struct IndicatorSlot {
    Ref<DamageIndicator> indicator;
};
}  // namespace

DamageIndicator* DamageIndicator::of(World& world) {
    IndicatorSlot* slot = world.findService<IndicatorSlot>();
    return slot != nullptr ? slot->indicator.get() : nullptr;
}

void DamageIndicator::onEnable() {
    world().service<IndicatorSlot>().indicator = this;
    place();
}

void DamageIndicator::onDisable() {
    auto& slot = world().service<IndicatorSlot>();
    // Another indicator may have taken the slot since, so it is cleared only while it still points
    // here.
    if (slot.indicator.get() == this) slot.indicator = {};
}

void DamageIndicator::hit(const Vector3& from) {
    source_ = from;
    shown_ = 0.0f;
    active_ = true;
    place();
}

void DamageIndicator::onUpdate() {
    if (!active_) return;
    shown_ += world().clock().deltaTime;
    if (shown_ >= showTime) active_ = false;
    place();
}

void DamageIndicator::place() {
    const float half = showTime * 0.5f;
    // With showTime 1.5 the arrow is solid up to 0.75 s; at 1.2 s it is (1.5 - 1.2) / 0.75 = 0.4.
    visibility_ = !active_         ? 0.0f
                  : shown_ <= half ? 1.0f
                                   : std::clamp((showTime - shown_) / half, 0.0f, 1.0f);
    if (const Transform* eye = viewer.get(); eye != nullptr && active_) {
        // In the viewer's own frame x is right and z ahead, so a source straight to the right
        // gives atan2(1, 0) = 90. A source exactly above, below or at the viewer has no direction,
        // and the last angle stays.
        const Vector3 local = eye->rotation().inverse() * (source_ - eye->position());
        if (local.x != 0.0f || local.z != 0.0f) angle_ = std::atan2(local.x, local.z) * mathf::kRad2Deg;
    }
    // Ahead is up the screen; the arrow points outwards from the middle.
    if (auto* rect = gameObject().getComponent<RectTransform>()) {
        const float a = angle_ * mathf::kDeg2Rad;
        rect->anchoredPosition = {std::sin(a) * radius, std::cos(a) * radius};
    }
    // Positive z turns anticlockwise on screen, hence the reversed angle: 90 (right) becomes 270.
    transform().setLocalEulerAngles({0, 0, std::fmod(360.0f - angle_, 360.0f)});
    for (Graphic* g : gameObject().getComponents<Graphic>()) g->color.a = visibility_;
}

}  // namespace engine::damageindicator
