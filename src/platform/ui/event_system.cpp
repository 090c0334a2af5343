/*
 * Turns each frame's pointer, back key, typing and pad input into calls on interface elements.
 * beginFrame runs these in a fixed order: pointer first, then cancel button, text entry and focus
 * movement. A raycast picks the element under a point, and the element pressed is remembered until
 * release, so drags and clicks refer to it. Pointer, pad and cancel presses all end in
 * Button::click, while the edited field and the focused button are kept apart from the pressed
 * element.
 */
#include "platform/ui/event_system.hpp"

#include <functional>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/detail/focus_navigation.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/pointer_handler.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

EventSystem::EventSystem(World& world) : world_(&world) {
    world_->addFrameSystem(*this, FrameSlot::Pointer);
}

EventSystem::~EventSystem() {
    world_->removeFrameSystem(*this);
}

namespace {
// True when the pointer passes through the element: one enabled CanvasGroup with blocksRaycasts
// off, on the object or any ancestor, is enough, and a group nearer to the object cannot switch it
// back on.
bool blocked(const GameObject& o) {
    for (const Transform* t = &o.transform(); t != nullptr; t = t->parent()) {
        const auto* g = t->gameObject().getComponent<CanvasGroup>();
        if (g != nullptr && g->enabled() && !g->blocksRaycasts) return true;
    }
    return false;
}
// Climbs from the object towards the root and stops at the first one with an active handler,
// calling all active handlers there. Disabled handlers do not count, so the event rises past them.
template <class F>
void forEachHandler(GameObject& o, F&& f) {
    for (Transform* t = &o.transform(); t != nullptr; t = t->parent()) {
        bool any = false;
        for (const auto& c : t->gameObject().components()) {
            if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h != nullptr && c->isActiveAndEnabled()) {
                f(*h);
                any = true;
            }
        }
        if (any) return;  // the nearest object with handlers takes the event
    }
}
}  // namespace

// Returns the topmost graphic at the point, or null. Every candidate is visited, and a later one
// replaces the best when its canvas order is equal or higher, so ties go to what is drawn last.
Graphic* EventSystem::raycast(Vector2 point) const {
    Graphic* best = nullptr;
    int bestOrder = 0;
    for (Canvas* canvas : world_->findObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // Depth-first order is drawing order: later elements sit on top.
        std::function<void(GameObject&)> visit = [&](GameObject& o) {
            // Returning here skips the whole branch, as children of an inactive object are
            // inactive too.
            if (!o.activeInHierarchy()) return;
            if (auto* g = o.getComponent<Graphic>();
                g != nullptr && g->isActiveAndEnabled() && g->raycastTarget) {
                const auto* rt = o.getComponent<RectTransform>();
                if (rt != nullptr && rt->screenRect().contains(point) && !blocked(o) &&
                    (best == nullptr || canvas->sortingOrder >= bestOrder)) {
                    best = g;
                    bestOrder = canvas->sortingOrder;
                }
            }
            // Children come after their parent, so a label wins over the button background it lies
            // on.
            for (Transform* c : o.transform().children()) visit(c->gameObject());
        };
        visit(canvas->gameObject());
    }
    return best;
}

void EventSystem::beginFrame() {
    Input& input = world_->service<Input>();
    const Vector2 pos = input.mousePosition();
    if (input.getMouseButtonDown(0)) {
        // With the selection dropped, the next pad press starts again at the first button.
        selected_.reset();  // pointing takes over from the pad
        Graphic* hit = raycast(pos);
        pressed_ = hit ? Ref<GameObject>(&hit->gameObject()) : Ref<GameObject>();
        // A press on the interface is the interface's: the click on a button does not fire too.
        if (hit != nullptr) input.takePointerButton(0);
        // A press anywhere but on the field being edited ends the edit.
        if (InputField* f = editing_.get();
            f != nullptr && (hit == nullptr || !hit->transform().isChildOf(f->transform())))
            editing_.reset();
        if (GameObject* o = pressed_.get())
            forEachHandler(*o, [&](PointerHandler& h) { h.onPointerDown({pos, {}, 0}); });
    } else if (input.getMouseButton(0)) {
        // Drags go to the element that took the press, even when the pointer has left it, and only
        // on frames in which the pointer moved.
        if (GameObject* o = pressed_.get(); o != nullptr && !(pos == lastPointer_)) {
            forEachHandler(*o, [&](PointerHandler& h) { h.onDrag({pos, pos - lastPointer_, 0}); });
        }
    } else if (input.getMouseButtonUp(0)) {
        if (GameObject* o = pressed_.get()) {
            forEachHandler(*o, [&](PointerHandler& h) { h.onPointerUp({pos, {}, 0}); });
            // A click needs the release over the element that took the press.
            Graphic* hit = raycast(pos);
            if (hit != nullptr && hit->transform().isChildOf(o->transform())) {
                if (auto* b = o->getComponentInParent<Button>()) b->click();
                // Becomes empty when the pressed element is not within an input field, so clicking
                // elsewhere also ends an edit.
                editing_ = Ref<InputField>(o->getComponentInParent<InputField>());
            } else {
                editing_.reset();
            }
        }
        pressed_.reset();
    }
    // Stored after the branches above, because the drag delta needs the previous frame's position.
    lastPointer_ = pos;
    // backTaken_ lasts from the press that clicked a cancel button until the back key is let go.
    if (!input.backHeld()) backTaken_ = false;
    if (input.getKeyDown(Key::Escape) || input.getKeyDown(Key::Back)) pressCancelButton();
    // Runs after the pointer branches, so text arriving in the frame that picks a field already
    // goes into it.
    type();
    navigate();
}

// A field that cannot be used now gives null, but editing_ keeps it, so the edit resumes if the
// field becomes interactable again.
InputField* EventSystem::editing() const {
    InputField* f = editing_.get();
    return f != nullptr && f->isInteractable() ? f : nullptr;
}

void EventSystem::setEditing(InputField* field) {
    editing_ = Ref<InputField>(field);
}

// Appends this frame's text before handling Backspace, so when both arrive together the last new
// character is the one removed.
void EventSystem::type() {
    InputField* field = editing();
    if (field == nullptr) return;
    const Input& input = world_->service<Input>();
    if (!input.inputString().empty()) field->setText(field->text() + input.inputString());
    if (input.getKeyDown(Key::Backspace) && !field->text().empty()) {
        std::string text = field->text();
        // Steps back over UTF-8 continuation bytes (10xxxxxx). For "é", bytes C3 A9, cut moves
        // from A9 to C3 and both go; removing one byte would leave broken text.
        size_t cut = text.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // a whole character
        text.erase(cut);
        field->setText(text);
    }
    if (input.getKeyDown(Key::Return)) {
        field->submit();
        editing_.reset();
    }
}

// Tests only the button's centre: the topmost graphic there must belong to the button's branch, so
// a panel covering the centre makes it unreachable.
bool EventSystem::reachable(const Button& button) const {
    if (!button.isInteractable()) return false;
    const auto* rt = button.gameObject().getComponent<RectTransform>();
    if (rt == nullptr) return false;
    const Rect r = rt->screenRect();
    Graphic* hit = raycast({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    return hit != nullptr && hit->transform().isChildOf(button.transform());
}

void EventSystem::pressCancelButton() {
    Button* top = nullptr;
    int topOrder = 0;
    for (Canvas* canvas : world_->findObjectsOfType<Canvas>()) {
        if (!canvas->isActiveAndEnabled()) continue;
        for (Button* b : canvas->gameObject().getComponentsInChildren<Button>()) {
            // Drawing order: a later button (or a higher canvas) sits on top.
            if (b->cancelButton && reachable(*b) && (top == nullptr || canvas->sortingOrder >= topOrder)) {
                top = b;
                topOrder = canvas->sortingOrder;
            }
        }
    }
    // The flag is raised only if the click fired; with no reachable cancel button the back press
    // stays untaken.
    if (top != nullptr && top->click()) backTaken_ = true;
}

void EventSystem::navigate() {
    const Input& input = world_->service<Input>();
    struct Way {
        const char* button;
        Vector2 direction;
    };
    static constexpr Way kWays[] = {{"NavigateUp", {0, 1}},
                                    {"NavigateDown", {0, -1}},
                                    {"NavigateLeft", {-1, 0}},
                                    {"NavigateRight", {1, 0}}};
    // The last match wins when several directions are held: up and right together give index 3,
    // right.
    int held = -1;
    for (int i = 0; i < 4; ++i)
        if (input.getButton(kWays[i].button)) held = i;
    bool move = false;
    if (held < 0) {
        heldDirection_ = -1;
    } else if (held != heldDirection_) {
        heldDirection_ = held;
        repeatIn_ = kRepeatDelay;
        move = true;
    } else {
        // Unscaled time keeps the repeat running at the same pace when game time is slowed or
        // stopped.
        repeatIn_ -= world_->clock().unscaledDeltaTime;
        if (repeatIn_ <= 0.0f) {
            // Adding instead of assigning carries the overshoot over, so the average pace does not
            // depend on frame length. At most one step is made per frame.
            repeatIn_ += kRepeatEvery;
            move = true;
        }
    }
    const bool submit = input.getButtonDown("Submit");
    if (!move && !submit) return;

    const std::vector<Button*> buttons = FocusNavigation::candidates(*world_);
    Button* current = nullptr;
    // The selection counts only while its button is still a candidate; one that was hidden,
    // disabled or covered by a higher canvas's buttons leaves current null.
    if (GameObject* o = selected_.get()) {
        for (Button* b : buttons)
            if (&b->gameObject() == o) current = b;
    }
    if (current == nullptr) {
        // The first press only shows where the focus is; it neither moves nor clicks.
        Button* start = FocusNavigation::first(buttons);
        selected_ = start != nullptr ? Ref<GameObject>(&start->gameObject()) : Ref<GameObject>();
        return;
    }
    // move is set only while a direction is held, so heldDirection_ is a valid index here.
    if (move) {
        if (Button* to = FocusNavigation::next(buttons, *current, kWays[heldDirection_].direction)) {
            selected_ = &to->gameObject();
            current = to;
        }
    }
    // Comes after the move, so a direction and Submit in the same frame click the button just
    // reached.
    if (submit) current->click();
}

}  // namespace engine
