#pragma once
// What the main menu carries beside its column of buttons: the promotional board with its two
// faces, the terms link, and the developers' ad test panel with the button that opens it.
#include "platform/core/scene.hpp"

namespace engine {
class GameObject;
}

namespace patrol::prefab {

/// The promotional board on the main menu's right: its faces take turns every 15 s and a tap
/// opens the link of the face on show (the developer's page, then the game's store page).
engine::GameObject& promoBoard(engine::Scene& s, engine::GameObject& mainMenu);

/// A small "Terms of use" link under the main menu's buttons.
engine::GameObject& termsLink(engine::Scene& s, engine::GameObject& buttons);

/// The ad test panel over the main menu and its opener, shown only when the developer switch
/// is on (pref::developer::adTestPanel).
engine::GameObject& adTestPanel(engine::Scene& s, engine::GameObject& mainMenu);

}  // namespace patrol::prefab
