/*
 * Copies the image's fill to the mesh's width every frame.
 */
#include "enemies/health_bar_mesh.hpp"

#include "menus/fill_bar.hpp"
#include "platform/core/game_object.hpp"

namespace patrol {

void HealthBarMesh::onUpdate() {
    engine::Transform* t = bar.get();
    const FillBAR* fill = gameObject().getComponent<FillBAR>();
    const engine::Image* image = fill != nullptr ? fill->FillBar.get() : nullptr;
    if (t == nullptr || image == nullptr) return;
    engine::Vector3 scale = t->localScale();
    // The negative start value means not measured yet; the width must be read before the first
    // scaling changes it.
    if (fullWidth_ < 0.0f) fullWidth_ = scale.x;
    const float share = image->fillAmount();
    scale.x = fullWidth_ * share;
    t->setLocalScale(scale);
    // At full width 2 and fill 0.25 the scale is 0.5 and the centre moves to -0.75, so a mesh one
    // unit wide keeps its left end at -1.
    t->setLocalPosition({-fullWidth_ * (1.0f - share) * 0.5f, 0, 0});
}

}  // namespace patrol
