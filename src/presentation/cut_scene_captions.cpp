/*
 * Moves the named parts of the instruction panel to their caption places while this component is
 * enabled and puts them back when it is disabled. onEnable records each part's layout in saved_
 * before touching it, and onDisable plays that record back, so the two have to run as a pair.
 */
#include "presentation/cut_scene_captions.hpp"

#include "missions/level_manager.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace patrol {

namespace {
// Looks at direct children only and returns the first match; a deeper part is not found and its
// place is skipped.
engine::GameObject* childNamed(engine::GameObject& parent, const std::string& name) {
    for (engine::Transform* t : parent.transform().children())
        if (t->gameObject().name() == name) return &t->gameObject();
    return nullptr;
}
}  // namespace

void CutSceneCaptions::onEnable() {
    LevelManager* lm = LevelManager::Instance();
    engine::GameObject* panel = lm != nullptr ? lm->Game_Elements.Instruction_Canves.get() : nullptr;
    if (panel == nullptr) return;
    panel_ = panel;
    saved_.clear();
    for (const Place& p : places) {
        engine::GameObject* part = childNamed(*panel, p.part);
        auto* rt = part != nullptr ? part->getComponent<engine::RectTransform>() : nullptr;
        if (rt == nullptr) continue;
        // Recorded before the two writes below, which would otherwise overwrite the layout to be
        // restored.
        saved_.push_back({part, rt->anchoredPosition, rt->sizeDelta});
        rt->anchoredPosition = p.position;
        if (p.size.x > 0.0f && p.size.y > 0.0f) rt->sizeDelta = p.size;
    }
    if (auto* dim = panel->getComponent<engine::Image>()) {
        dim_ = dim->color;
        // Only the alpha is cleared; dim_ keeps the full colour for onDisable.
        dim->color.a = 0.0f;
    }
}

void CutSceneCaptions::onDisable() {
    for (const Saved& s : saved_) {
        // A part destroyed during the cut-scene gives null here and is passed over.
        engine::GameObject* part = s.part.get();
        auto* rt = part != nullptr ? part->getComponent<engine::RectTransform>() : nullptr;
        if (rt == nullptr) continue;
        rt->anchoredPosition = s.position;
        rt->sizeDelta = s.size;
    }
    saved_.clear();
    if (engine::GameObject* panel = panel_.get()) {
        if (auto* dim = panel->getComponent<engine::Image>()) dim->color = dim_;
    }
    // Forgetting the panel keeps a later disable from writing an old colour back when onEnable
    // found no panel.
    panel_ = {};
}

}  // namespace patrol
