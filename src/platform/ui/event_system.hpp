#pragma once
// Turns the pointer into interface events: the topmost raycast target under a press gets the
// press; releasing over the same button clicks it; a drag goes to whoever took the press.
//
// Keyboard: one button at a time holds the focus. Tab moves it to the next button that can be
// reached on screen (Shift+Tab to the previous), in drawing order; Return clicks it. A button
// can be reached when it can be pressed and the pointer at its centre would land on it, so a
// dialogue on top keeps the focus among its own buttons. A click with the pointer moves the
// focus to the clicked button.
#include <optional>
#include <vector>

#include "platform/core/ref.hpp"
#include "platform/core/services.hpp"
#include "platform/math/vector2.hpp"

namespace engine {

class World;
class GameObject;
class Graphic;
class Button;

class EventSystem final : public FrameSystem {
public:
    explicit EventSystem(World& world);
    ~EventSystem() override;

    /// The topmost raycast target under a screen point, or null.
    Graphic* raycast(Vector2 screenPoint) const;
    void beginFrame() override;

    // --- Keyboard focus ----------------------------------------------------------------------
    /// The focused button, or null (none yet, or it can no longer be pressed).
    Button* focused() const;
    void setFocus(Button* button);
    /// The buttons the focus can reach now, in drawing order.
    std::vector<Button*> reachableButtons() const;
    /// Moves the focus to the next (or previous) reachable button; the first when none has it.
    void moveFocus(bool backwards);
    /// Clicks the focused button; with none, focuses the first reachable one instead. True if
    /// a button was clicked.
    bool submit();
    /// True when `button` can be pressed and is not covered at its centre.
    bool reachable(const Button& button) const;

private:

    World* world_;
    Ref<Button> focused_;
    Ref<GameObject> pressed_;
    Vector2 lastPointer_;
};

}  // namespace engine
