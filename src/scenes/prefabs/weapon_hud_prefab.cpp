#include "scenes/prefabs/weapon_hud_prefab.hpp"

#include "combat/weapon_button.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/ui_prefabs.hpp"

namespace patrol::prefab {

namespace {

// The reference layout is 1920 x 1080 with the origin in the middle of the screen.
constexpr float kScreenW = 1920.0f;
constexpr float kScreenH = 1080.0f;

// A button that holds a named input button while pressed (and for a frame when clicked).
engine::GameObject& holdButton(engine::Scene& s, const char* name, engine::GameObject& parent,
                               engine::Vector2 at, const char* label, const char* input) {
    engine::Button& button = uiButton(s, name, parent, at, label, nullptr);
    engine::GameObject& o = button.gameObject();
    auto& hold = o.addComponent<WeaponButton>();
    hold.button = input;
    engine::Ref<WeaponButton> ref(&hold);
    button.onClick.addListener([ref] {
        if (WeaponButton* b = ref.get()) b->pulse();
    });
    return o;
}

}  // namespace

WeaponHud weaponHud(engine::Scene& s, engine::GameObject& onFootControls) {
    WeaponHud h;
    // A full-screen layer over the control set's own rectangle, so positions below are screen
    // positions from the centre whatever size that set has.
    auto& root = s.createObject("Weapons", &onFootControls);
    auto& rt = root.addComponent<engine::RectTransform>();
    if (const auto* parentRect = onFootControls.getComponent<engine::RectTransform>()) {
        rt.anchoredPosition = engine::Vector2{0, 0} - parentRect->anchoredPosition;
    }
    rt.sizeDelta = {kScreenW, kScreenH};
    h.root = &root;

    // The crosshair: four short bars around the middle of the screen.
    auto& aim = uiRect(s, "Crosshair", root, {0, 0}, {64, 64});
    const engine::Vector2 bars[4][2] = {
        {{0, 20}, {4, 18}}, {{0, -20}, {4, 18}}, {{20, 0}, {18, 4}}, {{-20, 0}, {18, 4}}};
    for (int i = 0; i < 4; ++i) {
        auto& bar =
            uiRect(s, "Bar" + std::to_string(i), aim, bars[i][0], bars[i][1]).addComponent<engine::Image>();
        bar.color = {1, 1, 1, 0.9f};
        bar.raycastTarget = false;
    }
    h.crosshair = &aim;

    // Counters by the fire button; the right-hand column belongs to the vehicle buttons.
    h.ammoText = &uiLabel(s, "AmmoText", root, {560, -80}, "");
    h.ammoText->fontSize = 36;
    h.grenadeText = &uiLabel(s, "GrenadeText", root, {320, -80}, "");
    h.grenadeText->fontSize = 36;

    holdButton(s, "Fire", root, {560, -300}, "Fire", "Fire1");
    h.aimButton = &holdButton(s, "Aim", root, {320, -300}, "Aim", "Aim");
    holdButton(s, "Reload", root, {560, -420}, "Reload", "Reload");
    holdButton(s, "Melee", root, {320, -420}, "Melee", "Melee");
    holdButton(s, "Grenade", root, {560, -180}, "Grenade", "ThrowGrenade");
    h.switchButton = &uiButton(s, "Switch", root, {320, -180}, "Switch", nullptr).gameObject();
    // The inventory toggle: puts the gun away and draws it again.
    holdButton(s, "Inventory", root, {80, -420}, "Holster", "Inventory");
    return h;
}

}  // namespace patrol::prefab
