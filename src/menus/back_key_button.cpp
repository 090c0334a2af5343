#include "menus/back_key_button.hpp"

#include <cstdint>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/event_system.hpp"

namespace patrol {

namespace {
// One press of the key goes back one step: the first button to take it in a frame keeps it
// from the others (closing a dialogue uncovers the screen's Back in the same frame).
struct BackKeyTaken {
    std::uint64_t frame = ~std::uint64_t{0};
};
}  // namespace

void BackKeyButton::onUpdate() {
    const auto& input = world().service<engine::Input>();
    if (!input.getKeyDown(engine::Key::Escape) && !input.getKeyDown(engine::Key::Back)) return;
    auto& taken = world().service<BackKeyTaken>();
    const std::uint64_t frame = world().clock().frameCount;
    if (taken.frame == frame) return;
    auto* button = gameObject().getComponent<engine::Button>();
    if (button != nullptr && world().service<engine::EventSystem>().reachable(*button)) {
        taken.frame = frame;
        button->click();
    }
}

}  // namespace patrol
