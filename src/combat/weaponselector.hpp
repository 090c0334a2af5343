#pragma once
// The weapon inventory of the on-foot player. It owns the list of the player's guns (one object
// per slot, slot i being saved gun i), keeps exactly one of them drawn, switches between them
// with a put-away and draw sequence, keeps one reserve count per slot, shows the ammunition and
// grenade counts and the crosshair, and lends a picked-up gun for 30 seconds before giving back
// the gun held before. A gun locked in the saved progress is never drawn.
//
// A loan counts the time the player spends on foot: the inventory's timers rest while the
// player rides. Beyond the switching the guns ask for, the inventory holsters the gun in use while the player
// is on a ladder (`hideweapons`) and while the "Inventory" toggle is on, and draws it again when
// both are clear.
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/core/component.hpp"
#include "platform/core/ref.hpp"
#include "platform/packages/weaponkit/weapon_inventory.hpp"

namespace engine {
class AudioSource;
class Text;
}  // namespace engine

namespace patrol {

class playercontroller;
struct GameData;

class weaponselector final : public engine::Behaviour, public engine::weaponkit::WeaponInventory {
public:
    /// The gun objects by slot.
    std::vector<engine::Ref<engine::Transform>> Weapons;
    /// One flag per slot, all true once created; a pickup sets its slot again.
    std::vector<bool> HaveWeapons;
    /// Reserve rounds per slot; −1 shows no count.
    std::vector<int> WeaponsAmmo;
    /// The slot in use.
    int currentweapon = 0;
    /// The magazine of the gun in use, written every frame by that gun.
    int currentammo = 10;
    int grenade = 0;
    /// Time since level load of the last throw.
    float lastGrenade = -10.0f;
    /// Cleared by a gun while it reloads.
    bool canswitch = true;
    /// Set while the guns must stay put away (on a ladder).
    bool hideweapons = false;
    engine::Ref<engine::Text> ammotext;
    engine::Ref<engine::Text> grenadetext;
    /// The crosshair.
    engine::Ref<engine::GameObject> AIM;
    /// The HUD aim button (slot 2 has none).
    engine::Ref<engine::GameObject> AimBtn;
    engine::AudioClipPtr switchsound;
    engine::Ref<engine::AudioSource> myaudio;
    engine::Ref<engine::AudioSource> myaudioSource;
    float selectInterval = 2.0f;
    /// The character the inventory belongs to (found on this object when unset).
    engine::Ref<playercontroller> player;

    // --- Operations of the guns and the scene --------------------------------------------
    void InitCurrentWeaponAmmo(int amountAmmo) override;
    void UpdateCurrentWeaponAmmo(int amountAmmo) override;
    void showAIM(bool show) override;
    /// Lends the gun of slot `index` for 30 seconds (a gun pickup).
    void selectPickedWeapons(int index);
    /// Switches to the next unlocked gun.
    void NextWeapons();
    /// Switches to the previous unlocked gun (the mouse wheel turned back).
    void PreviousWeapons();
    /// Switches straight to slot `index` (number keys) when that gun is unlocked.
    void SelectWeapon(int index);
    void playSwithSound();
    /// Counts the lending time, once a second.
    void Timer();

    // --- What the kit's guns ask -----------------------------------------------------------
    void reportMagazine(int rounds) override { currentammo = rounds; }
    bool autoFireRequested() const override;
    bool carrierRunning() const override;
    bool takeGrenade() override;
    int grenadesLeft() const override { return grenade; }
    float lastThrowTime() const override { return lastGrenade; }
    void setLastThrowTime(float t) override { lastGrenade = t; }

    // --- State for the HUD and tests -------------------------------------------------------
    bool isLending() const { return isTimerStart_; }
    int lendingSeconds() const { return time_; }
    int lentFrom() const { return lastWeapon_; }
    bool inventoryOn() const { return inventoryOn_; }
    /// True while the gun in use is put away (ladder or inventory).
    bool holstered() const { return holstered_; }
    /// The text the ammunition counter shows for the current state.
    std::string ammoLine() const;

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;

private:
    engine::Routine SelectionSequence(int index);
    engine::Routine SwitchSequence(int next);
    engine::Routine HideSequence(int slot);
    void startSwitch(int next);
    void drawSlot(int slot);
    engine::GameObject* gunAt(int slot) const;
    std::optional<GameData> reloadProgress();
    static bool unlocked(const std::optional<GameData>& data, int slot);
    int savedGunCount(const std::optional<GameData>& data) const;

    int previousWeapon_ = 0;
    bool isTimerStart_ = false;
    int time_ = 0;
    int lastWeapon_ = 0;
    bool inventoryOn_ = false;
    bool holstered_ = false;
    int weaponIndex_ = 0;
    std::string shownAmmo_;
};

}  // namespace patrol
