/*
 * Changes the gun in hand through timed routines: the old gun is told to retract, a delay passes,
 * it is deactivated, and drawSlot activates the next one. Key, wheel and loan requests all end in
 * startSwitch, while coming back on foot goes through SelectionSequence. Unlocking is read from
 * the saved progress at each request, and a loan bypasses that check. Every update refreshes the
 * HUD counters and compares the wanted holstered state with the current one, acting only when they
 * differ.
 */
#include "combat/weaponselector.hpp"

#include "combat/messages.hpp"
#include "combat/playercontroller.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/text.hpp"
#include "session/data_handler.hpp"
#include "session/game_manager.hpp"
#include "session/saved_record.hpp"

namespace patrol {

namespace {
constexpr float kSwitchDelay = 0.5f;
constexpr float kHideDelay = 0.15f;
constexpr int kLendSeconds = 30;
}  // namespace

void weaponselector::onCreate() {
    for (const auto& w : Weapons) {
        // All guns start inactive; the first one appears only after the delay in
        // SelectionSequence, which onEnable starts.
        if (engine::Transform* t = w.get()) t->gameObject().setActive(false);
    }
    canswitch = true;
    // The session counts guns from 1 and the slots from 0, so gun 3 becomes slot 2.
    currentweapon = GameManager::Instance().CurrentGun - 1;
    // A gun number the list does not have (a session from another build) means slot 0.
    if (currentweapon < 0 || currentweapon >= static_cast<int>(Weapons.size())) currentweapon = 0;
    HaveWeapons.assign(Weapons.size(), true);
    // Reserve counts already filled in are kept; only an empty list is sized here, with zeros.
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
    if (!player) player = gameObject().getComponent<playercontroller>();
}

void weaponselector::onEnable() {
    // Timers stop while the player is off foot (in a vehicle); a loan goes on counting on foot.
    if (isTimerStart_) repeat(&weaponselector::Timer, 1.0f, 1.0f);
    startRoutine(SelectionSequence(currentweapon));
    inventoryOn_ = false;
}

engine::GameObject* weaponselector::gunAt(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(Weapons.size())) return nullptr;
    engine::Transform* t = Weapons[static_cast<size_t>(slot)].get();
    return t ? &t->gameObject() : nullptr;
}

std::optional<GameData> weaponselector::reloadProgress() {
    return loadSaved();
}

// Without loaded progress every slot counts as locked, so the next, previous and number-key
// requests change nothing.
bool weaponselector::unlocked(const std::optional<GameData>& data, int slot) {
    // An entry the file lacks (or holds as null) is not known to be unlocked, so it stays locked.
    return data && !isLocked(data->Guns, slot);
}

int weaponselector::savedGunCount(const std::optional<GameData>& data) const {
    return data && data->Guns ? static_cast<int>(data->Guns->size()) : 0;
}

engine::Routine weaponselector::SelectionSequence(int index) {
    // A gun on loan stays in hand when the player comes back on foot; any other locked gun
    // gives way to slot 0.
    const bool lentGun = isTimerStart_ && index == currentweapon;
    // Without a DataHandler the requested slot is taken as it is, with no look at the saved
    // progress.
    if (DataHandler::Instance() != nullptr && !lentGun) {
        const auto data = reloadProgress();
        if (!unlocked(data, index)) index = 0;
    }
    if (engine::GameObject* old = gunAt(previousWeapon_)) old->transform().broadcastMessage(kDoRetract);
    co_await wait(kSwitchDelay);
    // Every other gun goes away, not only slot 0: the one in hand when the player last left
    // the ground may be another, and two guns are never out at once.
    for (int slot = 0; slot < static_cast<int>(Weapons.size()); ++slot) {
        if (slot == index) continue;
        if (engine::GameObject* other = gunAt(slot)) other->setActive(false);
    }
    // Set only after the wait, so until then currentweapon still names the slot that was in use
    // before.
    currentweapon = index;
    drawSlot(index);
}

engine::Routine weaponselector::SwitchSequence(int next) {
    if (engine::GameObject* gun = gunAt(currentweapon)) gun->transform().broadcastMessage(kDoRetract);
    co_await wait(kSwitchDelay);
    // The slot is looked up again after the wait because another switch may have finished
    // meanwhile. If slot 1 is requested and slot 2 shortly after, the first routine draws 1 and
    // the second then puts away 1, not the gun held at the start.
    if (engine::GameObject* gun = gunAt(currentweapon)) gun->setActive(false);
    // A slot past the end falls back to 0: with seven guns, 7 gives slot 0.
    currentweapon = next < static_cast<int>(Weapons.size()) ? next : 0;
    // A new gun in hand ends the holstering of the inventory toggle.
    inventoryOn_ = false;
    drawSlot(currentweapon);
    engine::setActive(AimBtn, currentweapon != 2);
}

engine::Routine weaponselector::HideSequence(int slot) {
    if (engine::GameObject* gun = gunAt(slot)) gun->transform().broadcastMessage(kDoRetract);
    co_await wait(kHideDelay);
    if (!holstered_) co_return;  // drawn again meanwhile
    if (engine::GameObject* gun = gunAt(slot)) gun->setActive(false);
    showAIM(false);
}

// Clearing the flag also stops a pending HideSequence from hiding the gun just drawn. If the
// player is still on a ladder, the next update sees the mismatch and holsters the new gun.
void weaponselector::drawSlot(int slot) {
    holstered_ = false;
    engine::GameObject* gun = gunAt(slot);
    if (gun == nullptr) return;
    gun->setActive(true);
    gun->transform().broadcastMessage(kDoNormal);
}

void weaponselector::startSwitch(int next) {
    startRoutine(SwitchSequence(next));
}

void weaponselector::InitCurrentWeaponAmmo(int amountAmmo) {
    if (WeaponsAmmo.empty()) WeaponsAmmo.assign(Weapons.size(), 0);
    // Adds to the reserve, whereas UpdateCurrentWeaponAmmo replaces it: a reserve of 30 and an
    // amount of 10 give 40 here and 10 there.
    if (currentweapon >= 0 && currentweapon < static_cast<int>(WeaponsAmmo.size()))
        WeaponsAmmo[static_cast<size_t>(currentweapon)] += amountAmmo;
}

void weaponselector::UpdateCurrentWeaponAmmo(int amountAmmo) {
    if (currentweapon >= 0 && currentweapon < static_cast<int>(WeaponsAmmo.size()))
        WeaponsAmmo[static_cast<size_t>(currentweapon)] = amountAmmo;
}

void weaponselector::showAIM(bool show) {
    engine::setActive(AIM, show);
}

void weaponselector::selectPickedWeapons(int index) {
    if (index < 0 || index >= static_cast<int>(Weapons.size())) {
        engine::Log::warning("weaponselector: no gun in slot " + std::to_string(index) + " to lend");
        return;
    }
    HaveWeapons[static_cast<size_t>(index)] = true;
    // The gun to give back is noted only when no loan is running. Holding slot 1, then picking up
    // slot 4 and slot 5, still returns slot 1 at the end.
    if (!isTimerStart_) {
        lastWeapon_ = currentweapon;
        isTimerStart_ = true;
        repeat(&weaponselector::Timer, 1.0f, 1.0f);
    }
    time_ = 0;  // a new pickup restarts the 30 seconds
    engine::Log::info("Gun " + std::to_string(index + 1) + " lent for 30 s");
    startSwitch(index);
}

void weaponselector::Timer() {
    ++time_;
    // The first tick comes one second after the start, so a loan with no new pickup ends on the
    // 30th tick.
    if (time_ < kLendSeconds) return;
    cancelInvoke(&weaponselector::Timer);
    engine::Log::info("Gun " + std::to_string(currentweapon + 1) + " given back, gun " +
                      std::to_string(lastWeapon_ + 1) + " drawn again");
    startSwitch(lastWeapon_);
    isTimerStart_ = false;
}

// Searches upwards and wraps round once: with seven saved guns and slot 5 in hand it tries 6, then
// 0 to 4. The current slot is not tried, so nothing happens when no other gun is unlocked.
void weaponselector::NextWeapons() {
    const auto data = reloadProgress();
    const int count = savedGunCount(data);
    for (int i = currentweapon + 1; i < count; ++i) {
        if (unlocked(data, i)) return startSwitch(i);
    }
    for (int i = 0; i < currentweapon && i < count; ++i) {
        if (unlocked(data, i)) return startSwitch(i);
    }
}

void weaponselector::PreviousWeapons() {
    const auto data = reloadProgress();
    const int count = savedGunCount(data);
    for (int i = currentweapon - 1; i >= 0; --i) {
        // The count is checked here because the current slot may lie beyond the saved list; the
        // wrapped search below starts inside it.
        if (i < count && unlocked(data, i)) return startSwitch(i);
    }
    for (int i = count - 1; i > currentweapon; --i) {
        if (unlocked(data, i)) return startSwitch(i);
    }
}

void weaponselector::SelectWeapon(int index) {
    // Asking for the gun already in hand is ignored, which spares a needless retract and draw, and
    // these checks come before the saved progress is read.
    if (index == currentweapon || index < 0 || index >= static_cast<int>(Weapons.size())) return;
    if (!unlocked(reloadProgress(), index)) return;
    startSwitch(index);
}

void weaponselector::playSwithSound() {
    if (engine::AudioSource* source = myaudioSource.get()) source->playOneShot(switchsound, 1.0f);
}

bool weaponselector::autoFireRequested() const {
    return GameManager::Instance().isFire;
}

bool weaponselector::carrierRunning() const {
    const playercontroller* p = player.get();
    return p != nullptr && p->running;
}

bool weaponselector::takeGrenade() {
    if (grenade <= 0) return false;
    --grenade;
    return true;
}

std::string weaponselector::ammoLine() const {
    if (currentweapon < 0 || currentweapon >= static_cast<int>(WeaponsAmmo.size())) return {};
    const int reserve = WeaponsAmmo[static_cast<size_t>(currentweapon)];
    // A reserve of -1 gives an empty line, which blanks the counter; otherwise a magazine of 12
    // and a reserve of 90 read "12 / 90".
    if (reserve == -1) return {};
    return std::to_string(currentammo) + " / " + std::to_string(reserve);
}

void weaponselector::onUpdate() {
    // HUD counters.
    const std::string line = ammoLine();
    if (engine::Text* t = ammotext.get()) t->text = line;
    const engine::GameObject* gun = gunAt(currentweapon);
    // Logs only a changed line, and only while the gun is out, so the log does not grow every
    // frame.
    if (line != shownAmmo_ && gun != nullptr && gun->activeInHierarchy()) {
        shownAmmo_ = line;
        if (!line.empty()) engine::Log::info("Ammo: " + line);
    }
    if (engine::Text* t = grenadetext.get()) t->text = std::to_string(grenade);

    const playercontroller* p = player.get();
    const bool onLadder = p != nullptr && p->climbladder;
    // The toggle is ignored during a reload, which clears canswitch, and on a ladder, where the
    // guns are put away anyway.
    if (engine::Input::current().getButtonDown("Inventory") && canswitch && !onLadder) {
        inventoryOn_ = !inventoryOn_;
        if (engine::AudioSource* source = myaudio.get()) source->playOneShot(switchsound, 1.0f);
    }
    // Holster the gun in use while the toggle is on or the player climbs; draw it when both clear.
    const bool wantHolstered = inventoryOn_ || hideweapons;
    if (wantHolstered != holstered_) {
        // Recorded before the routine starts, because HideSequence checks this flag after its
        // delay to learn whether the gun was drawn again. It also keeps later frames from starting
        // the same change twice.
        holstered_ = wantHolstered;
        weaponIndex_ = currentweapon;
        if (wantHolstered) {
            startRoutine(HideSequence(weaponIndex_));
        } else {
            drawSlot(weaponIndex_);
        }
    }
}

}  // namespace patrol
