#pragma once
// What the kit's guns and its grenade thrower need of the game's weapon inventory. The
// inventory (a game component) implements it; the kit holds it through a Ref, so a gun whose
// inventory is gone simply stops reporting.
namespace engine::weaponkit {

class WeaponInventory {
public:
    virtual ~WeaponInventory() = default;
    /// A gun met the inventory for the first time: its reserve joins the slot in use.
    virtual void InitCurrentWeaponAmmo(int amountAmmo) = 0;
    /// The reserve of the slot in use is now `amountAmmo`.
    virtual void UpdateCurrentWeaponAmmo(int amountAmmo) = 0;
    /// Shows or hides the crosshair.
    virtual void showAIM(bool show) = 0;
    /// The magazine count of the gun in use (shown on the HUD).
    virtual void reportMagazine(int rounds) = 0;
    /// True while the game asks the gun in use to fire by itself (auto-fire).
    virtual bool autoFireRequested() const = 0;
    /// True on frames on which the carrier runs (guns cannot fire then).
    virtual bool carrierRunning() const = 0;
    /// Takes one grenade; false when none is left.
    virtual bool takeGrenade() = 0;
    /// Grenades left, and the time since level load of the last throw (a throw needs one left
    /// and a second since the last).
    virtual int grenadesLeft() const = 0;
    virtual float lastThrowTime() const = 0;
    virtual void setLastThrowTime(float timeSinceLevelLoad) = 0;
};

}  // namespace engine::weaponkit
