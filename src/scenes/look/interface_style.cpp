/*
 * Restyles an interface that is already built, finding its parts by object name and leaving alone
 * what it does not find. The entry point walks the scene's root objects and sends each known
 * canvas through the button, panel and HUD steps. Buttons go first, because later steps override
 * some of their colours. Icons, cards and the minimap are added as new objects and the health bar
 * is moved from where it stands, so the styling is meant to run once per built interface.
 */
#include "scenes/look/interface_style.hpp"

#include <string_view>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/packages/minimap/minimap.hpp"
#include "platform/render/minimap_picture.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/layers.hpp"
#include "scenes/prefabs/world_prefabs.hpp"

namespace patrol::prefab {

namespace {

using engine::Color;

// Channels are the hex bytes over 255: 0x1E is 30, and 30 / 255 gives 0.118.
constexpr Color kPolice{0.118f, 0.310f, 0.627f, 1.0f};  // #1E4FA0
constexpr Color kDanger{0.753f, 0.157f, 0.227f, 1.0f};
constexpr Color kNeutral{0.17f, 0.20f, 0.25f, 0.92f};
constexpr Color kPanel{0.063f, 0.094f, 0.125f, 0.88f};  // #101820
constexpr Color kHealth{0.24f, 0.78f, 0.35f, 1.0f};
constexpr int kTitleSize = 64;
constexpr int kButtonSize = 40;
constexpr int kFigureSize = 36;
constexpr int kLineSize = 48;                         // a result panel's line under its title
constexpr Color kGold{0.949f, 0.718f, 0.020f, 1.0f};  // #F2B705

// Picks the plate's colour only; what the button does is bound elsewhere.
enum class Role { Main, Danger, Other };

// A null icon means a plate with its words alone, and iconOnly is then never read. The name is a
// view, so it must point at text that outlives the entry, as the literals here do.
struct ButtonStyle {
    std::string_view name;
    Role role;
    const char* icon;
    bool iconOnly;
};

// By object name; the same name keeps its look on every panel.
constexpr ButtonStyle kButtons[] = {
    {"Pause", Role::Other, "icon_pause", true},
    {"AutoFire", Role::Other, "icon_auto", false},
    {"PoliceLight", Role::Other, "icon_lights", false},
    {"EnterVehicle", Role::Main, "icon_enter", false},
    {"ExitVehicle", Role::Other, "icon_exit", false},
    {"TakeCityCar", Role::Main, "icon_enter", false},
    {"LeaveCityCar", Role::Other, "icon_exit", false},
    {"Resume", Role::Main, "icon_play", false},
    {"Retry", Role::Other, "icon_retry", false},
    {"MainMenu", Role::Danger, "icon_home", false},
    {"Next", Role::Main, "icon_next", false},
    {"Continue", Role::Main, "icon_play", false},
    {"Continue2", Role::Main, "icon_play", false},
    {"Skip", Role::Other, "icon_next", false},
    {"Settings", Role::Other, "icon_settings", false},
    // On foot: firing is the main action.
    {"Fire", Role::Main, "icon_fire", false},
    {"Aim", Role::Other, "icon_auto", false},
    {"Reload", Role::Other, "icon_reload", false},
    {"Grenade", Role::Other, "icon_grenade", false},
    {"Melee", Role::Other, "icon_melee", false},
    {"Switch", Role::Other, "icon_switch", false},
    {"Inventory", Role::Other, "icon_gun", false},
    // The dog's moves have no symbol a player knows: plates with their words.
    {"Attack1", Role::Main, nullptr, false},
    {"Attack2", Role::Other, nullptr, false},
    {"Fly", Role::Other, nullptr, false},
    {"Creep", Role::Other, nullptr, false},
    {"Jump", Role::Other, nullptr, false},
    {"Crouch", Role::Other, nullptr, false},
    {"Run", Role::Other, nullptr, false},
    {"PickUp", Role::Main, nullptr, false},
};

// Panels that show a card under their content (the others cover the screen as they are).
constexpr std::string_view kCards[] = {"Pause",   "LevelComplete", "LevelFailed", "Instruction",
                                       "Victory", "Busted",        "t1"};

// The pointer leads into the constant table and stays valid for the whole run. Null means the
// button is not listed and keeps the look it was built with.
const ButtonStyle* styleOf(std::string_view name) {
    for (const ButtonStyle& b : kButtons)
        if (b.name == name) return &b;
    return nullptr;
}

// Searches depth first, starting with the root itself, and returns the first match. Names such as
// "Icon" and "Retry" can occur more than once, so callers narrow the search to the right panel
// before asking for them.
engine::GameObject* find(engine::GameObject& root, std::string_view name) {
    if (root.name() == name) return &root;
    for (engine::Transform* t : root.transform().children())
        if (auto* hit = find(t->gameObject(), name)) return hit;
    return nullptr;
}

// Sets only position and size; anchors and pivot keep the component's defaults. The offsets worked
// out in this file count from the middle of the parent.
engine::GameObject& element(engine::Scene& s, const char* name, engine::GameObject& parent,
                            engine::Vector2 at, engine::Vector2 size) {
    auto& o = s.createObject(name, &parent);
    o.setLayer(layers::kUi);
    auto& rt = o.addComponent<engine::RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return o;
}

engine::Image& picture(engine::GameObject& o, const char* sprite, Color c) {
    auto& image = o.addComponent<engine::Image>();
    image.sprite = engine::makeSprite(sprite);
    image.color = c;
    // Decoration must not catch the pointer, or an icon would take the presses meant for the
    // button under it.
    image.raycastTarget = false;
    return image;
}

// Needs both an Image and a RectTransform and otherwise changes nothing. The label is looked for
// among direct children, and if several carry text the last one is used.
void styleButton(engine::Scene& s, engine::GameObject& o, const ButtonStyle& style) {
    auto* image = o.getComponent<engine::Image>();
    auto* rt = o.getComponent<engine::RectTransform>();
    if (image == nullptr || rt == nullptr) return;
    image->sprite = engine::makeSprite("ui_button");
    image->color = style.role == Role::Main ? kPolice : style.role == Role::Danger ? kDanger : kNeutral;
    const engine::Vector2 size = rt->sizeDelta;
    // The icon is a square of 62% of the button's height, so it keeps its margin on plates of any
    // size.
    const float side = size.y * 0.62f;
    engine::Text* label = nullptr;
    for (engine::Transform* t : o.transform().children())
        if (auto* text = t->gameObject().getComponent<engine::Text>()) label = text;
    if (style.icon == nullptr) {
        if (label != nullptr) {
            label->fontSize = kButtonSize;
            label->color = Color::white();
        }
        return;
    }
    if (style.iconOnly) {
        picture(element(s, "Icon", o, {0, 0}, {side, side}), style.icon, Color::white());
        // The label is made transparent rather than removed, so code that holds it still finds it.
        if (label != nullptr) label->color.a = 0.0f;  // the symbol says it
        return;
    }
    // The icon sits half a height in from the left edge. On a 300 by 100 button it is centred at
    // -100 and, being 62 wide, covers -131 to -69.
    const float iconX = -size.x * 0.5f + size.y * 0.5f;
    picture(element(s, "Icon", o, {iconX, 0}, {side, side}), style.icon, Color::white());
    if (label != nullptr) {
        label->fontSize = kButtonSize;
        label->color = Color::white();
        if (auto* lrt = label->gameObject().getComponent<engine::RectTransform>()) {
            // The label takes the room to the right of the icon. On the same 300 by 100 button its
            // box is 210 wide about 32, so it runs from -73 to 137 and leaves 13 free at the right
            // edge.
            lrt->anchoredPosition = {size.y * 0.32f, 0};
            lrt->sizeDelta = {size.x - size.y * 0.9f, size.y};
        }
    }
}

void styleButtons(engine::Scene& s, engine::GameObject& root) {
    // Buttons are gathered before any is styled, because styling adds "Icon" children and would
    // change the child lists while they are being walked.
    std::vector<engine::GameObject*> buttons;
    std::vector<engine::GameObject*> stack{&root};
    while (!stack.empty()) {
        engine::GameObject* o = stack.back();
        stack.pop_back();
        if (o->getComponent<engine::Button>() != nullptr) buttons.push_back(o);
        for (engine::Transform* t : o->transform().children()) stack.push_back(&t->gameObject());
    }
    for (engine::GameObject* b : buttons)
        if (const ButtonStyle* style = styleOf(b->name())) styleButton(s, *b, *style);
}

// Handles only direct children of the canvas that are named in kCards. Names that are absent are
// skipped, so the same function serves the "Panels" canvas and the flying tutorial.
void stylePanels(engine::Scene& s, engine::GameObject& panels) {
    for (const std::string_view name : kCards) {
        engine::GameObject* panel = nullptr;
        for (engine::Transform* t : panels.transform().children())
            if (t->gameObject().name() == name) panel = &t->gameObject();
        if (panel == nullptr) continue;
        // Thins the panel's own full backdrop to a 45% tint, since the card now carries the
        // contrast behind the text.
        if (auto* dim = panel->getComponent<engine::Image>()) dim->color = {0.02f, 0.03f, 0.05f, 0.45f};
        auto& card = element(s, "Card", *panel, {0, 30}, {1100, 820});
        // The flying tutorial opens over the level's page: its card hides the page under it.
        picture(card, "ui_panel", name == "t1" ? Color{kPanel.r, kPanel.g, kPanel.b, 1.0f} : kPanel);
        // Siblings draw in order, so a card left last, where it was created, would cover the
        // panel's text and buttons.
        card.transform().setSiblingIndex(0);  // under everything the panel holds
        // Comes before the title styling below, so an added title gets the same size and colour as
        // one that was built in.
        if (name == "Pause" && find(*panel, "Title") == nullptr) {
            auto& title = element(s, "Title", *panel, {0, 300}, {1000, 110});
            title.addComponent<engine::Text>().text = "Paused";
        }
        if (engine::GameObject* title = find(*panel, "Title")) {
            if (auto* text = title->getComponent<engine::Text>()) {
                // Losses are titled in red and the others in yellow; "Busted" is also set larger,
                // at 96 against 64.
                text->fontSize = name == "Busted" ? 96 : kTitleSize;
                text->color = name == "LevelFailed" || name == "Busted" ? Color{1.0f, 0.42f, 0.42f, 1.0f}
                                                                        : Color{1.0f, 0.85f, 0.3f, 1.0f};
                if (auto* rt = title->getComponent<engine::RectTransform>()) rt->sizeDelta = {1000, 110};
            }
        }
    }
    // After a loss, trying again is the main action.
    if (engine::GameObject* failed = find(panels, "LevelFailed")) {
        if (engine::GameObject* retry = find(*failed, "Retry"))
            if (auto* image = retry->getComponent<engine::Image>()) image->color = kPolice;
    }
    if (engine::GameObject* instruction = find(panels, "Instruction")) {
        if (engine::GameObject* strip = find(*instruction, "NameStrip"))
            picture(*strip, "ui_button", kPolice);
        if (engine::GameObject* text = find(*instruction, "Text")) {
            if (auto* rt = text->getComponent<engine::RectTransform>()) rt->sizeDelta = {1000, 300};
        }
    }
}

// The coin balance as the timer is drawn: a dark plate, the coin on its left, the figure.
void styleCoins(engine::Scene& s, engine::GameObject& elements) {
    engine::GameObject* coins = find(elements, "Coins");
    if (coins == nullptr) return;
    // Same tint as the cards but more see-through, at 0.75 against 0.88, as it lies over the
    // running game.
    picture(*coins, "ui_button", {kPanel.r, kPanel.g, kPanel.b, 0.75f});
    const auto* rt = coins->getComponent<engine::RectTransform>();
    // The width drives both offsets below. At 220 the coin is centred at -74 and covers -98 to
    // -50, while the figure's box is 160 wide about 22, from -58 to 102.
    const float w = rt ? rt->sizeDelta.x : 220.0f;
    picture(element(s, "Icon", *coins, {-w * 0.5f + 36, 0}, {48, 48}), "icon_coin", Color::white());
    if (engine::GameObject* label = find(*coins, "Amount")) {
        if (auto* text = label->getComponent<engine::Text>()) {
            text->fontSize = kFigureSize + 6;
            text->color = kGold;
        }
        if (auto* lrt = label->getComponent<engine::RectTransform>()) {
            lrt->anchoredPosition = {22, 0};
            lrt->sizeDelta = {w - 60, 80};
        }
    }
}

// The ammunition and grenade counts by the fire button, each with its symbol on its left.
void styleWeaponCounters(engine::Scene& s, engine::GameObject& hud) {
    // The offsets are fixed rather than taken from the text's width, so the icons stay put while
    // the counts change.
    const struct {
        const char* counter;
        const char* icon;
        float iconX;  // from the counter's centre: left of its widest text
    } counters[] = {{"AmmoText", "icon_ammo", -120.0f}, {"GrenadeText", "icon_grenade", -56.0f}};
    for (const auto& c : counters) {
        engine::GameObject* counter = find(hud, c.counter);
        if (counter == nullptr) continue;
        if (auto* text = counter->getComponent<engine::Text>()) text->color = Color::white();
        picture(element(s, "Icon", *counter, {c.iconX, 0}, {44, 44}), c.icon, Color::white());
    }
}

// The lines under the result titles: the coins won in gold beside a coin, the reason in white.
void styleResultLines(engine::Scene& s, engine::GameObject& panels) {
    if (engine::GameObject* complete = find(panels, "LevelComplete")) {
        if (engine::GameObject* won = find(*complete, "CoinsWon")) {
            if (auto* text = won->getComponent<engine::Text>()) {
                text->fontSize = kLineSize;
                text->color = kGold;
            }
            if (auto* rt = won->getComponent<engine::RectTransform>()) rt->sizeDelta = {300, 90};
            // Centred at -115, the 72 wide coin covers -151 to -79, the left end of the 300 wide
            // line.
            picture(element(s, "Icon", *won, {-115, 0}, {72, 72}), "icon_coin", Color::white());
        }
    }
    if (engine::GameObject* failed = find(panels, "LevelFailed")) {
        if (engine::GameObject* why = find(*failed, "Reason")) {
            if (auto* text = why->getComponent<engine::Text>()) {
                text->fontSize = kLineSize;
                text->color = Color::white();
            }
            // The wide box gives a long reason room to stay on one line.
            if (auto* rt = why->getComponent<engine::RectTransform>()) rt->sizeDelta = {1000, 90};
        }
    }
}

void styleHud(engine::Scene& s, engine::GameObject& hud, engine::Minimap* map) {
    // Where the last hit came from: an arrow round the crosshair, not a bare red box over the view.
    if (engine::GameObject* arrow = find(hud, "DamageIndicator")) {
        if (auto* image = arrow->getComponent<engine::Image>())
            image->sprite = engine::makeSprite("icon_arrow");
        if (auto* rt = arrow->getComponent<engine::RectTransform>()) rt->sizeDelta = {56, 56};
    }
    engine::GameObject* elements = find(hud, "Game_Elements");
    if (elements == nullptr) return;
    if (engine::GameObject* health = find(*elements, "HealthBar")) {
        if (auto* bar = health->getComponent<engine::Image>()) {
            bar->sprite = engine::makeSprite("ui_button");
            bar->color = kHealth;
        }
        // The bar moves right to make room for its heart inside the screen's edge.
        auto* rt = health->getComponent<engine::RectTransform>();
        // Added to the present position, so each further call would push the bar another 56 to the
        // right.
        if (rt != nullptr) rt->anchoredPosition.x += 56.0f;
        // Read after the shift, so the heart follows the bar to its new place. With x at -644 and
        // a width of 400 the bar starts at -844; the heart is centred at -884 and ends at -854,
        // leaving a gap of 10.
        const engine::Vector2 at = rt ? rt->anchoredPosition : engine::Vector2{-644, 480};
        const float left = at.x - (rt ? rt->sizeDelta.x : 400.0f) * 0.5f;
        // The heart hangs from "Game_Elements", not from the bar, yet uses the bar's coordinates,
        // so the bar has to be placed in that same frame.
        picture(element(s, "HealthIcon", *elements, {left - 40, at.y}, {60, 60}), "icon_heart",
                {0.88f, 0.14f, 0.23f, 1.0f});
    }
    if (engine::GameObject* timer = find(*elements, "Timer")) {
        picture(*timer, "ui_button", {kPanel.r, kPanel.g, kPanel.b, 0.75f});
        const auto* rt = timer->getComponent<engine::RectTransform>();
        // Laid out like the coin plate: at a width of 240 the clock is centred at -84 and the
        // time's box is 180 wide about 22, from -68 to 112.
        const float w = rt ? rt->sizeDelta.x : 240.0f;
        picture(element(s, "Icon", *timer, {-w * 0.5f + 36, 0}, {44, 44}), "icon_clock", Color::white());
        if (engine::GameObject* label = find(*timer, "Time")) {
            if (auto* text = label->getComponent<engine::Text>()) text->fontSize = kFigureSize + 6;
            if (auto* lrt = label->getComponent<engine::RectTransform>()) {
                lrt->anchoredPosition = {22, 0};
                lrt->sizeDelta = {w - 60, 80};
            }
        }
    }
    // Without a map no holder, view or frame is made, and the rest of the HUD is unaffected.
    if (map != nullptr) {
        // The minimap, top right beside the column of buttons; the frame goes over the map's edge.
        auto& holder = element(s, "Minimap", *elements, {555, 395}, {280, 280});
        // The view is 18 smaller than its holder, so the frame, which fills the holder, has a band
        // of 9 on each side.
        auto& view = element(s, "MinimapView", holder, {0, 0}, {262, 262});
        auto& pic = view.addComponent<engine::MinimapPicture>();
        // The picture is handed the caller's pointer; nothing here keeps the map alive.
        pic.map = map;
        pic.waterFromX = CityLayout::kWaterStartX;
        const float end = CityLayout::kHalfExtent + 10.0f;
        for (const float line : CityLayout::streetLines()) {
            // Each line stands for two streets in world coordinates: a line at 50 gives one road
            // along z at x = 50 and one along x at z = 50. Both run 10 past the city's half extent
            // at either end.
            pic.roads.push_back({{line, 0, -end}, {line, 0, end}, 14.0f});
            pic.roads.push_back({{-end, 0, line}, {end, 0, line}, 14.0f});
        }
        // Created after the view so that it is drawn on top of it.
        picture(element(s, "MinimapFrame", holder, {0, 0}, {280, 280}), "ui_frame",
                {0.063f, 0.094f, 0.125f, 0.95f});
    }
}

}  // namespace

void styleInterface(engine::Scene& s, engine::Minimap* map) {
    // Names must match exactly, and other roots are passed over. Everything added gets a parent,
    // so the list of roots does not grow during the walk.
    for (engine::GameObject* root : s.rootObjects()) {
        if (root->name() == "HUD") {
            // Buttons come first here and under "Panels", as the later steps expect plates that
            // are already coloured.
            styleButtons(s, *root);
            styleHud(s, *root, map);
            if (engine::GameObject* elements = find(*root, "Game_Elements")) styleCoins(s, *elements);
            styleWeaponCounters(s, *root);
        } else if (root->name() == "Panels") {
            styleButtons(s, *root);
            stylePanels(s, *root);
            styleResultLines(s, *root);
        } else if (root->name() == "HeliTutorial") {
            // Its one button goes on flying: the main action's plate.
            if (engine::GameObject* close = find(*root, "Close"))
                styleButton(s, *close, {"Close", Role::Main, "icon_play", false});
            stylePanels(s, *root);
        }
    }
}

}  // namespace patrol::prefab
