#pragma once
// Moving the interface's focus from button to button with a game pad or the keyboard, as the
// EventSystem does on "NavigateUp/Down/Left/Right" and clicks on "Submit".
//
// The buttons that can take the focus are the interactable ones of the topmost canvas (highest
// sorting order) that has any and whose padNavigation is on: a panel shown over the HUD takes
// the focus, and the HUD's own touch controls, which the pad replaces, are never reached.
// A move goes to the nearest button whose centre lies in that direction (within 60 degrees of
// it), preferring buttons in line over those off to the side; with nothing that way the focus
// stays. The first move, or a focus gone stale, starts at the top-left button.
#include <vector>

#include "platform/math/vector2.hpp"

namespace engine {

class Button;
class World;

class FocusNavigation {
public:
    /// The buttons that can take the focus now.
    static std::vector<Button*> candidates(const World& world);
    /// Where the focus starts among `buttons`: the topmost, then leftmost. Null when empty.
    static Button* first(const std::vector<Button*>& buttons);
    /// The button a move in `direction` (a unit axis) goes to from `from`, or null.
    static Button* next(const std::vector<Button*>& buttons, const Button& from, Vector2 direction);
};

}  // namespace engine
