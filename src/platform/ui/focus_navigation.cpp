/*
 * Chooses which button the focus lands on, judging by where the buttons stand on screen. The
 * candidates come from a single canvas, and first or next then picks from such a list by comparing
 * rectangle centres, in pixels with y growing upwards. Nothing is remembered between calls, so the
 * caller must hand in a list whose buttons still exist.
 */
#include "platform/ui/detail/focus_navigation.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

namespace {

constexpr float kCosLimit = 0.5f;        // within 60 degrees of the direction
constexpr float kSidewaysWeight = 2.0f;  // a button off to the side counts as this much further

Vector2 centreOf(const Button& b) {
    const auto* rt = b.gameObject().getComponent<RectTransform>();
    return rt != nullptr ? rt->screenRect().center() : Vector2{};
}

}  // namespace

std::vector<Button*> FocusNavigation::candidates(const World& world) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : world.findObjectsOfType<Canvas>()) {
        if (c->isActiveAndEnabled() && c->padNavigation) canvases.push_back(c);
    }
    // Highest sorting order first; the stable sort leaves canvases of equal order as the world
    // listed them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    for (Canvas* c : canvases) {
        std::vector<Button*> found;
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            if (!o.activeInHierarchy()) return;
            // A nested canvas is not walked as part of its parent: it has its own entry in the
            // list, or is left out if its padNavigation is off.
            if (o.getComponent<Canvas>() != nullptr && &o != &c->gameObject()) return;  // its own root
            for (Button* b : o.getComponents<Button>())
                if (b->isInteractable() && o.getComponent<RectTransform>() != nullptr) found.push_back(b);
            for (Transform* t : o.transform().children()) visit(t->gameObject());
        };
        visit(c->gameObject());
        // The first canvas with a usable button supplies the whole list, so the focus cannot slip
        // to a canvas below it.
        if (!found.empty()) return found;
    }
    return {};
}

Button* FocusNavigation::first(const std::vector<Button*>& buttons) {
    Button* best = nullptr;
    for (Button* b : buttons) {
        if (best == nullptr) {
            best = b;
            continue;
        }
        const Vector2 p = centreOf(*b), q = centreOf(*best);
        // Higher wins; centres within one pixel in height count as one row, where the leftmost
        // wins. At heights 500.5 and 500, x decides.
        if (p.y > q.y + 1.0f || (std::fabs(p.y - q.y) <= 1.0f && p.x < q.x)) best = b;
    }
    return best;
}

Button* FocusNavigation::next(const std::vector<Button*>& buttons, const Button& from, Vector2 direction) {
    const Vector2 origin = centreOf(from);
    Button* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Button* b : buttons) {
        if (b == &from) continue;
        const Vector2 d = centreOf(*b) - origin;
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        // A button with the same centre lies in no direction, and its score of 0 would beat every
        // real neighbour.
        if (length <= 0.0f) continue;
        const float along = d.x * direction.x + d.y * direction.y;
        if (along < kCosLimit * length) continue;
        const float sideways = std::fabs(d.x * direction.y - d.y * direction.x);
        // The lowest score wins. Going right with (1, 0), a button at offset (30, 40) has length
        // 50 and along 30, which passes the limit of 25, and scores 30 + 2 * 40 = 110; one at
        // (100, 0) scores 100 and is taken although it is farther away.
        const float score = along + kSidewaysWeight * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = b;
        }
    }
    return best;
}

}  // namespace engine
