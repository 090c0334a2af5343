/*
 * Builds the panel that reveals an unlocked item, with one group of display cards per kind of
 * item. The GamePlayItemUnlocked component gets a pointer to each group, to the heading and to the
 * three buttons, and the buttons call back into its OnBtnPress. Groups and cards all start
 * inactive, so showing an item takes two steps: activate its group, then its card.
 */
#include "scenes/prefabs/reveal_prefab.hpp"

#include <string>

#include "missions/game_play_item_unlocked.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/menu_prefabs.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"

namespace patrol::prefab {

namespace {
// A group of display cards, one per item: item n is child n - 1.
engine::GameObject& group(engine::Scene& s, engine::GameObject& parent, const char* name, const char* kind,
                          int count) {
    auto& g = uiRect(s, name, parent, {0, 40}, {700, 300});
    // Cards are made in item order because their place among the children is their number: Bike3
    // is child 2. Another child added to the group before them would shift every item.
    for (int n = 1; n <= count; ++n) {
        auto& card = uiRect(s, std::string(kind) + std::to_string(n), g, {0, 0}, {700, 300});
        card.addComponent<engine::Image>().color = colours::kPolice;
        menuText(s, "Name", card, {0, 0}, std::string(kind) + " " + std::to_string(n), 64, {680, 100});
        card.setActive(false);
    }
    g.setActive(false);
    return g;
}
}  // namespace

void revealPanel(engine::Scene& s, engine::GameObject& panels) {
    auto& panel = menuPanel(s, "NewItem", panels, false);
    // The component sits on the parent canvas, not on the panel it is given, so hiding the panel
    // does not deactivate it.
    auto& reveal = panels.addComponent<GamePlayItemUnlocked>();
    reveal.NewItemUnlockedObject = &panel;
    reveal.headingText = &menuText(s, "Heading", panel, {0, 330}, "", 64, {1400, 100});
    reveal.headingText->color = colours::kCoin;
    reveal.Bikes = &group(s, panel, "Bikes", "Bike", 5);
    reveal.cars = &group(s, panel, "Cars", "Boat", 5);   // boat mode's vehicles
    reveal.boats = &group(s, panel, "Boats", "Dog", 5);  // dog mode's
    reveal.trucks = &group(s, panel, "Trucks", "Jeep", 5);
    reveal.hele = &group(s, panel, "Hele", "Heli", 5);
    reveal.guns = &group(s, panel, "Guns", "Gun", 7);
    reveal.Charactors = &group(s, panel, "Charactors", "Officer", 5);
    auto& modes = uiRect(s, "Chapter", panel, {0, 40}, {700, 300});
    // These cards carry full names instead of a kind and a number, so group() cannot make them.
    // Heli mode is child 0, Jeep mode child 1.
    for (const char* name : {"Heli mode", "Jeep mode"}) {
        auto& card = uiRect(s, name, modes, {0, 0}, {700, 300});
        card.addComponent<engine::Image>().color = colours::kPolice;
        menuText(s, "Name", card, {0, 0}, name, 64, {680, 100});
        card.setActive(false);
    }
    modes.setActive(false);
    reveal.chapter = &modes;
    // Only this button passes true; "Not now" and "OK" both pass false. The fields hold the
    // buttons' objects, so a whole button can be shown or hidden.
    reveal.slectbtn = &menuButton(s, "Select", panel, {250, -300}, "Use it now", ButtonRole::Main,
                                  on(reveal, [](GamePlayItemUnlocked& r) { r.OnBtnPress(true); }))
                           .gameObject();
    reveal.notNowbtn = &menuButton(s, "NotNow", panel, {-250, -300}, "Not now", ButtonRole::Other,
                                   on(reveal, [](GamePlayItemUnlocked& r) { r.OnBtnPress(false); }))
                            .gameObject();
    reveal.okbtn = &menuButton(s, "Ok", panel, {0, -300}, "OK", ButtonRole::Main,
                               on(reveal, [](GamePlayItemUnlocked& r) { r.OnBtnPress(false); }))
                        .gameObject();
}

}  // namespace patrol::prefab
