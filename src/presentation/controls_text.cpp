/*
 * Chooses between the key wording and the touch wording afresh on every update, so the shown text
 * changes by itself after a touch.
 */
#include "presentation/controls_text.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"

namespace patrol {

// Returns a reference to one of the two arguments, so both must outlive the result. Without an
// input service the keys are chosen, unless they are empty.
const std::string& ControlsText::pick(const std::string& keys, const std::string& touch) {
    const auto* input = engine::World::current().findService<engine::Input>();
    const bool byTouch = input != nullptr && input->touchSeen();
    return byTouch || keys.empty() ? touch : keys;
}

void ControlsText::show() {
    if (auto* text = gameObject().getComponent<engine::Text>()) text->text = pick(keys, touch);
}

}  // namespace patrol
