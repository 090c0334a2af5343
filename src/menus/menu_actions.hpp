#pragma once
// What the menu screens share: the button sounds, and pressing a button as scene wiring does.
// The saved record is read and changed through session/saved_record.hpp.
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"

namespace patrol::menu {

/// The click sound, when a sound manager exists.
void playClick();
/// The "next" sound, when a sound manager exists.
void playNext();

/// Runs every click handler of the button, as a press in the scene would (even when the button
/// cannot be pressed by the player).
void press(const engine::Ref<engine::Button>& button);

}  // namespace patrol::menu
