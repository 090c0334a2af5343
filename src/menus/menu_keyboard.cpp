#include "menus/menu_keyboard.hpp"

#include <algorithm>
#include <functional>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/packages/ads/ad_overlay.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace patrol {

namespace {
constexpr float kDeadZone = 0.5f;

// A full-screen panel: stretched over its parent, with a picture behind it.
bool isPanel(const engine::GameObject& o) {
    const auto* rt = o.getComponent<engine::RectTransform>();
    return rt != nullptr && o.getComponent<engine::Image>() != nullptr &&
           rt->anchorMin == engine::Vector2{0, 0} && rt->anchorMax == engine::Vector2{1, 1};
}

void collect(engine::GameObject& o, std::vector<engine::Button*>& out) {
    if (!o.activeInHierarchy()) return;
    if (auto* b = o.getComponent<engine::Button>(); b != nullptr && b->isInteractable()) out.push_back(b);
    for (engine::Transform* c : o.transform().children()) collect(c->gameObject(), out);
}
}  // namespace

std::vector<engine::Button*> MenuKeyboard::reachable() const {
    std::vector<engine::Button*> all;
    collect(gameObject(), all);
    if (all.empty()) return all;
    // The screen on top holds the last button drawn.
    const engine::GameObject* top = nullptr;
    for (const engine::Transform* t = &all.back()->transform(); t != nullptr; t = t->parent()) {
        if (isPanel(t->gameObject())) {
            top = &t->gameObject();
            break;
        }
    }
    if (top == nullptr) return all;
    std::erase_if(all, [top](engine::Button* b) { return !b->transform().isChildOf(top->transform()); });
    return all;
}

void MenuKeyboard::focus(engine::Button* button) {
    if (engine::Button* old = focused_.get()) {
        if (auto* image = old->gameObject().getComponent<engine::Image>()) image->color = focusedColour_;
    }
    focused_ = engine::Ref<engine::Button>(button);
    if (button == nullptr) return;
    if (auto* image = button->gameObject().getComponent<engine::Image>()) {
        focusedColour_ = image->color;
        image->color = engine::Color::lerp(focusedColour_, engine::Color::white(), 0.3f);
    }
}

void MenuKeyboard::onUpdate() {
    // An advert on screen takes every key, as it takes every tap.
    if (const auto* ad = world().findService<engine::AdOverlay>(); ad != nullptr && ad->isFullScreenShown())
        return;
    const auto& input = world().service<engine::Input>();
    auto& events = world().service<engine::EventSystem>();
    const std::vector<engine::Button*> buttons = reachable();
    // The focus is the event system's (a game pad moves it too, and "Submit" presses it there);
    // this shows it on the screen on top and lets the arrows move it.
    engine::Button* current = nullptr;
    if (const engine::GameObject* selected = events.selected()) {
        for (engine::Button* b : buttons)
            if (&b->gameObject() == selected) current = b;
    }
    if (current != focused_.get()) focus(current);
    // Down or right is the next button, up or left the one before; one step per push.
    const float v = input.getAxisRaw("Vertical"), h = input.getAxisRaw("Horizontal");
    const int step = v < -kDeadZone || h > kDeadZone ? 1 : (v > kDeadZone || h < -kDeadZone ? -1 : 0);
    if (step != 0 && step != lastStep_ && !buttons.empty()) {
        const auto at = std::find(buttons.begin(), buttons.end(), current);
        const auto n = static_cast<std::ptrdiff_t>(buttons.size());
        std::ptrdiff_t index = at == buttons.end() ? (step > 0 ? 0 : n - 1) : (at - buttons.begin()) + step;
        index = (index % n + n) % n;
        engine::Button* to = buttons[static_cast<size_t>(index)];
        events.setSelected(&to->gameObject());
        focus(to);
    }
    lastStep_ = step;
}

void MenuKeyboard::onDisable() {
    focus(nullptr);
}

}  // namespace patrol
