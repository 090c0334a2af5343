/*
 * Runs short stretches of game time to check how the inventory chooses, draws, switches, lends and
 * hides the player's seven guns. Each test sets up OnFootOptions, builds an OnFootPlayer, calls
 * drawFirst, and then acts through the inventory's methods, its fields or button input. A switch
 * takes time, so the world runs on between an action and the check of its result. drawnSlot gives
 * the gun that is out, or -1 for none, and is often checked beside currentweapon, the slot the
 * inventory has chosen. Slots count from 0, while currentGun and the weapon keys count from 1.
 */
#include "combat/weaponselector.hpp"

#include <gtest/gtest.h>

#include "combat/weapon_switch_input.hpp"
#include "platform/ui/text.hpp"
#include "support/case_name.hpp"
#include "support/game/on_foot_player.hpp"

using game_fixture::OnFootOptions;
using game_fixture::OnFootPlayer;

TEST(Weaponselector, ALockedStartingGunIsReplacedBySlotZero) {
    OnFootOptions o = game_fixture::armed();
    o.unlocked = {true, true, false, true, true, true, true};
    // Gun number 3 is slot 2, the one slot locked above, so the starting choice can't be honoured
    // and falls back to slot 0.
    o.currentGun = 3;
    OnFootPlayer p(o);
    EXPECT_EQ(p.drawnSlot(), -1);  // every gun is put away when the inventory is created
    p.drawFirst();
    EXPECT_EQ(p.inventory->currentweapon, 0);
    EXPECT_EQ(p.drawnSlot(), 0);
}

TEST(Weaponselector, AnUnlockedStartingGunIsDrawn) {
    OnFootOptions o = game_fixture::armed();
    // Gun number 4 means slot 3.
    o.currentGun = 4;
    OnFootPlayer p(o);
    p.drawFirst();
    EXPECT_EQ(p.inventory->currentweapon, 3);
    EXPECT_EQ(p.drawnSlot(), 3);
    // Each gun reports its reserve once, to its own slot.
    EXPECT_EQ(p.inventory->WeaponsAmmo[3], 200);
    // Slot 0 has not been drawn yet, so its reserve is still 0; a 200 here would mean a gun had
    // reported to the wrong slot.
    EXPECT_EQ(p.inventory->WeaponsAmmo[0], 0);
}

namespace {

// One switch from a known slot. `from` and `want` are slots counted from 0, and `unlocked` has one
// flag for each of the seven slots. `from` has to be an unlocked slot, or the player would not
// start there.
struct SwitchCase {
    std::string name;
    std::vector<bool> unlocked;
    int from;
    bool forward;
    int want;
};

// Carries the SwitchCase parameter; the player is built in the test body, so no state passes from
// one case to the next.
class WeaponSwitchOrder : public ::testing::TestWithParam<SwitchCase> {};

}  // namespace

TEST_P(WeaponSwitchOrder, SkipsLockedGunsAndWraps) {
    const SwitchCase& c = GetParam();
    OnFootOptions o = game_fixture::armed();
    o.unlocked = c.unlocked;
    o.currentGun = c.from + 1;
    OnFootPlayer p(o);
    p.drawFirst();
    // Stops the case if the start is wrong: a locked `from` would fall back to slot 0, and the
    // switch would then be measured from there.
    ASSERT_EQ(p.inventory->currentweapon, c.from);
    if (c.forward) {
        p.inventory->NextWeapons();
    } else {
        p.inventory->PreviousWeapons();
    }
    // Gives the old gun time to be put away and the new one to come out before drawnSlot is read.
    p.world.runFor(0.6f);
    EXPECT_EQ(p.inventory->currentweapon, c.want);
    EXPECT_EQ(p.drawnSlot(), c.want);
}

// The search steps one slot at a time and wraps at the ends. Going forward from slot 5 with only 2
// and 5 unlocked, it passes 6, 0 and 1 and stops at 2. Going back from slot 0 with 0, 2 and 4
// unlocked, it wraps to 6, passes 5 and stops at 4. With a single unlocked gun it comes round to
// where it began.
INSTANTIATE_TEST_SUITE_P(
    Weaponselector, WeaponSwitchOrder,
    ::testing::Values(
        SwitchCase{"NextSkipsLockedGuns", {true, false, true, false, true, false, false}, 0, true, 2},
        SwitchCase{"NextFromTheLastUnlockedWrapsToTheFirst",
                   {true, false, true, false, true, false, false},
                   4,
                   true,
                   0},
        SwitchCase{
            "NextWithOneUnlockedGunStays", {true, false, false, false, false, false, false}, 0, true, 0},
        SwitchCase{
            "NextWrapsPastTheFirstLockedSlots", {false, false, true, false, false, true, false}, 5, true, 2},
        SwitchCase{"PreviousSkipsLockedGuns", {true, false, true, false, true, false, false}, 4, false, 2},
        SwitchCase{"PreviousFromTheFirstWrapsToTheLast",
                   {true, false, true, false, true, false, false},
                   0,
                   false,
                   4}),
    testing_support::caseName<SwitchCase>);

TEST(Weaponselector, TheNumberKeysAndTheWheelDrawOnlyUnlockedGuns) {
    OnFootOptions o = game_fixture::armed();
    // Slots 1, 4 and 5 are locked, so "Weapon2" must do nothing, while "Weapon4" reaches slot 3.
    o.unlocked = {true, false, true, true, false, false, true};
    OnFootPlayer p(o);
    p.character->addComponent<patrol::WeaponSwitchInput>();
    p.drawFirst();
    p.input->press("Weapon2");  // locked
    p.world.runFor(0.7f);
    EXPECT_EQ(p.drawnSlot(), 0);
    p.input->press("Weapon4");
    p.world.runFor(0.7f);
    EXPECT_EQ(p.drawnSlot(), 3);
    // One click of the wheel each way: over the locked fifth and sixth to the seventh, and back.
    p.input->setAxis("Mouse ScrollWheel", 1.0f);
    p.world.runFrames(1);
    // The axis goes back to zero after one frame, so the wheel counts as a single click; left at 1
    // it would still read as turned in the frames that follow.
    p.input->setAxis("Mouse ScrollWheel", 0.0f);
    p.world.runFor(0.7f);
    EXPECT_EQ(p.drawnSlot(), 6);
    p.input->setAxis("Mouse ScrollWheel", -1.0f);
    p.world.runFrames(1);
    p.input->setAxis("Mouse ScrollWheel", 0.0f);
    p.world.runFor(0.7f);
    EXPECT_EQ(p.drawnSlot(), 3);
}

TEST(Weaponselector, SlotTwoHasNoAimButton) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    // SelectWeapon takes a slot counted from 0, so this is the third gun. The move on to slot 3
    // afterwards shows that the aim button comes back with the next gun.
    p.inventory->SelectWeapon(2);
    p.world.runFor(0.6f);
    EXPECT_FALSE(p.inventory->AimBtn->activeSelf());
    p.inventory->NextWeapons();
    p.world.runFor(0.6f);
    EXPECT_EQ(p.drawnSlot(), 3);
    EXPECT_TRUE(p.inventory->AimBtn->activeSelf());
}

TEST(Weaponselector, ALentGunComesBackThirtySecondsAfterTheLastPickup) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    p.inventory->selectPickedWeapons(2);
    p.world.runFor(0.6f);
    EXPECT_EQ(p.drawnSlot(), 2);
    EXPECT_TRUE(p.inventory->isLending());
    p.world.runFor(19.4f);
    // A second pickup 20 s after the first: lent at once, and the count starts again.
    p.inventory->selectPickedWeapons(4);
    p.world.runFor(0.6f);
    EXPECT_EQ(p.drawnSlot(), 4);
    p.world.runFor(28.9f);  // 29.5 s after the second pickup, 49.5 s after the first
    EXPECT_EQ(p.drawnSlot(), 4);
    EXPECT_TRUE(p.inventory->isLending());
    // Brings the time to 30.7 s after the second pickup, which leaves 0.7 s past the end of the
    // loan for the earlier gun to come back out.
    p.world.runFor(1.2f);
    EXPECT_FALSE(p.inventory->isLending());
    // The gun held before the first pickup, not the first lent one.
    EXPECT_EQ(p.drawnSlot(), 0);
    EXPECT_EQ(p.inventory->currentweapon, 0);
}

TEST(Weaponselector, ShowsMagazineAndReserveAndNothingForAReserveOfMinusOne) {
    OnFootPlayer p(game_fixture::armed());
    auto& ammo = p.world.createObject("AmmoText").addComponent<engine::Text>();
    auto& grenades = p.world.createObject("GrenadeText").addComponent<engine::Text>();
    // Both labels are attached before drawFirst, because their text is checked right after the
    // first draw, with no further running of the world.
    p.inventory->ammotext = &ammo;
    p.inventory->grenadetext = &grenades;
    p.inventory->grenade = 3;
    p.drawFirst();
    EXPECT_EQ(ammo.text, "20 / 200");
    EXPECT_EQ(grenades.text, "3");
    // A hold this short fires one shot: the magazine goes from 20 to 19 and the reserve stays at
    // 200, since only a reload would draw on it.
    p.input->hold("Fire1", 0.05f);
    p.world.runFor(0.1f);
    EXPECT_EQ(ammo.text, "19 / 200");
    EXPECT_TRUE(p.log.contains("Ammo: 19 / 200"));
    // Written straight into the slot's reserve; the short run after it lets the label be
    // refreshed.
    p.inventory->WeaponsAmmo[0] = -1;
    p.world.runFor(0.05f);
    EXPECT_EQ(ammo.text, "");
}

TEST(Weaponselector, TheInventoryButtonHolstersTheGunAndDrawsItAgain) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    p.input->press("Inventory");
    p.world.runFor(0.3f);
    EXPECT_TRUE(p.inventory->inventoryOn());
    EXPECT_EQ(p.drawnSlot(), -1);
    EXPECT_FALSE(p.inventory->AIM->activeSelf());
    p.world.runFor(1.0f);
    EXPECT_EQ(p.drawnSlot(), -1);  // it stays put away, not drawn and hidden again each frame
    p.input->press("Inventory");
    p.world.runFor(0.5f);
    EXPECT_FALSE(p.inventory->inventoryOn());
    EXPECT_EQ(p.drawnSlot(), 0);
    // A reload in progress keeps the toggle from working.
    p.gun(0).currentammo = 1;
    // With one round left in the magazine there is something to reload. The inventory button is
    // pressed 0.1 s later, while the reload is still going on, so the press must have no effect.
    p.input->hold("Reload", 0.05f);
    p.world.runFor(0.1f);
    p.input->press("Inventory");
    p.world.runFor(0.1f);
    EXPECT_FALSE(p.inventory->inventoryOn());
}

TEST(Weaponselector, TheGunIsPutAwayOnALadderAndDrawnAfterIt) {
    OnFootOptions o = game_fixture::armed();
    o.withController = false;  // the character would clear the ladder flag off a ladder
    OnFootPlayer p(o);
    p.drawFirst();
    p.inventory->hideweapons = true;
    p.world.runFor(0.3f);
    EXPECT_EQ(p.drawnSlot(), -1);
    EXPECT_TRUE(p.inventory->holstered());
    p.inventory->hideweapons = false;
    p.world.runFor(0.5f);
    EXPECT_EQ(p.drawnSlot(), 0);
    // Putting the gun away and drawing it again must not fire it.
    EXPECT_EQ(p.gun(0).shotsFired(), 0);
}

TEST(Weaponselector, BackOnFootTheGunInHandIsTheOnlyOneOutAndALentGunStays) {
    OnFootOptions o = game_fixture::armed();
    // Slots 2 and 3 are locked, so slot 3 can be in hand here only through the loan.
    o.unlocked = {true, true, false, false, true, true, true};
    OnFootPlayer p(o);
    p.drawFirst();
    p.inventory->selectPickedWeapons(3);  // locked in the save, lent by a pickup
    p.world.runFor(0.6f);
    ASSERT_EQ(p.drawnSlot(), 3);
    // Into a vehicle and out again: the character goes off and on.
    p.character->setActive(false);
    // Time passes while the character is off, so the loan has to outlast the ride itself and not
    // just the switch off and on.
    p.world.runFor(1.0f);
    p.character->setActive(true);
    p.world.runFor(0.6f);
    EXPECT_EQ(p.drawnSlot(), 3);
    EXPECT_TRUE(p.inventory->isLending());
    // When the loan ends, the gun held before comes back, alone.
    p.world.runFor(30.0f);
    // At least 31.2 s of the loan have run by now, even without the second spent inactive, so it
    // is over and slot 0 returns.
    EXPECT_EQ(p.drawnSlot(), 0);
}

TEST(Weaponselector, ALockedGunInHandIsPutAwayWhenThePlayerComesBackOnFoot) {
    OnFootOptions o = game_fixture::armed();
    o.unlocked = {true, false, false, false, true, false, false};
    OnFootPlayer p(o);
    p.drawFirst();
    p.inventory->SelectWeapon(4);
    p.world.runFor(0.6f);
    ASSERT_EQ(p.drawnSlot(), 4);
    // The save locks gun 5 meanwhile (another screen sold it back, say).
    game_fixture::saveGuns({true, false, false, false, false, false, false});
    // The new locks are in the save already; going off and on again is the return on foot after
    // which the inventory must respect them.
    p.character->setActive(false);
    p.world.runFor(0.2f);
    p.character->setActive(true);
    p.world.runFor(0.6f);
    EXPECT_EQ(p.drawnSlot(), 0);  // one gun, not slot 0 beside the locked one
}

TEST(Weaponselector, AGunNumberTheListDoesNotHaveMeansSlotZero) {
    // Valid numbers are 1 to 7. 0 would give slot -1, 8 is the first past the end, and 99 is far
    // beyond it.
    for (const int gun : {0, 8, 99}) {
        OnFootOptions o = game_fixture::armed();
        o.currentGun = gun;
        OnFootPlayer p(o);
        p.drawFirst();
        EXPECT_EQ(p.inventory->currentweapon, 0) << gun;
        EXPECT_EQ(p.drawnSlot(), 0) << gun;
    }
}
