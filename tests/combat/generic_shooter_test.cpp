/*
 * Plays the gun through scripted input and checks its rounds, timing and spread, and what blocks
 * it. Each test builds an OnFootPlayer, lets the first gun finish its draw, presses buttons and
 * runs the world for a set time before reading the gun and the inventory. The run times are part
 * of what is tested: they fall between fire animations, reloads and switches, so changing one
 * moves the moment a check is made. Auto fire, the level status and the time scale are shared
 * beyond a single world, so the tests that change them also put them back.
 */
#include "combat/generic_shooter.hpp"

#include <gtest/gtest.h>

#include "combat/messages.hpp"
#include "combat/on_foot_controls.hpp"
#include "platform/core/time.hpp"
#include "platform/render/camera.hpp"
#include "support/case_name.hpp"
#include "support/game/on_foot_player.hpp"
#include "vehicles/camera_manager.hpp"

using game_fixture::OnFootOptions;
using game_fixture::OnFootPlayer;

namespace {

// The magazine size, the rounds in it and the reserve before the reload, then the magazine and
// reserve expected afterwards.
struct ReloadCase {
    std::string name;
    int clip, left, reserve;
    int wantMagazine, wantReserve;
};

class ShooterReload : public ::testing::TestWithParam<ReloadCase> {};

}  // namespace

// A reload throws away what is left in the magazine and fills it from the reserve alone, as far as
// the reserve goes.
TEST_P(ShooterReload, LoadsWhatTheReserveHoldsAndDropsTheRest) {
    const ReloadCase& c = GetParam();
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    auto& gun = p.gun(0);
    // The counts are written straight into the gun once it is drawn, so the reload button is what
    // sets off the change under test.
    gun.clipSize = c.clip;
    gun.currentammo = c.left;
    gun.ammo = c.reserve;
    p.input->hold("Reload", 0.1f);
    p.world.runFor(1.2f);
    EXPECT_EQ(gun.currentammo, c.wantMagazine);
    EXPECT_EQ(gun.ammo, c.wantReserve);
    EXPECT_FALSE(gun.isReloading());
    // The inventory's own copy of the reserve is compared only in the cases where the reserve
    // should change.
    if (c.wantReserve != c.reserve) {
        EXPECT_EQ(p.inventory->WeaponsAmmo[0], c.wantReserve);
    }
}

// With 5 of 20 left and 200 in reserve, a whole 20 is taken and the 5 are lost: 20 and 180, not 20
// and 185. With room for 3 and a reserve of 2, both go in and nothing remains. In the last two
// cases the button must do nothing, so both counts stay put.
INSTANTIATE_TEST_SUITE_P(GenericShooter, ShooterReload,
                         ::testing::Values(ReloadCase{"FiveLeftOfTwentyDropsTheFive", 20, 5, 200, 20, 180},
                                           ReloadCase{"AShortReserveFillsWhatItCan", 3, 0, 2, 2, 0},
                                           ReloadCase{"AFullMagazineDoesNotReload", 20, 20, 200, 20, 200},
                                           ReloadCase{"AnEmptyReserveDoesNotReload", 20, 5, 0, 5, 0}),
                         testing_support::caseName<ReloadCase>);

TEST(GenericShooter, FiresOneShotPerFireAnimationAndReloadsAfterTheLastRound) {
    OnFootOptions o = game_fixture::armed();
    o.magazine = 4;
    o.fireLength = 0.2f;
    o.reloadLength = 1.0f;
    OnFootPlayer p(o);
    p.drawFirst();
    auto& gun = p.gun(0);
    p.input->hold("Fire1", 0.5f);
    p.world.runFor(0.55f);
    // Shots at 0, 0.2 and 0.4 s: the fire animation sets the pace.
    EXPECT_EQ(gun.shotsFired(), 3);
    // The inventory shows the drawn gun's magazine: 4 rounds less 3 shots.
    EXPECT_EQ(p.inventory->currentammo, 1);
    // The button goes down at 0.55 s, while the third shot's animation runs on to 0.6 s. The
    // fourth shot comes then, so at 0.65 s the magazine is empty.
    p.input->hold("Fire1", 0.5f);
    p.world.runFor(0.1f);
    EXPECT_EQ(gun.currentammo, 0);
    EXPECT_FALSE(gun.isReloading());  // the last shot's fire animation still plays
    // The last animation ends at about 0.8 s and the reload starts without a button press; the
    // check falls at 0.85 s. While it runs, the inventory may not switch guns.
    p.world.runFor(0.2f);
    EXPECT_TRUE(gun.isReloading());
    EXPECT_FALSE(p.inventory->canswitch);
    p.world.runFor(1.0f);
    EXPECT_EQ(gun.currentammo, 4);
    // The magazine was empty, so nothing was dropped: 200 less the 4 loaded.
    EXPECT_EQ(gun.ammo, 196);
    EXPECT_TRUE(p.inventory->canswitch);
}

TEST(GenericShooter, AnEmptyGunClicksAndCannotFireOrReloadUntilItGetsAmmunition) {
    OnFootOptions o = game_fixture::armed();
    o.magazine = 2;
    o.reserve = 0;
    OnFootPlayer p(o);
    p.drawFirst();
    auto& gun = p.gun(0);
    // The button stays down well past the two rounds, so the gun is asked to fire while empty and
    // the click can be counted.
    p.input->hold("Fire1", 1.0f);
    p.world.runFor(1.0f);
    EXPECT_EQ(gun.shotsFired(), 2);
    EXPECT_EQ(gun.currentammo, 0);
    EXPECT_FALSE(gun.canFire());
    EXPECT_FALSE(gun.canReload());
    EXPECT_GT(p.sources[0]->oneShotCount(), 0);  // the empty click
    // Calling Fire directly goes round the input, and the empty gun must still refuse.
    gun.Fire();
    EXPECT_EQ(gun.shotsFired(), 2);
    EXPECT_EQ(p.inventory->ammoLine(), "0 / 0");
    // Rounds picked up go in at once, and the gun fires again.
    gun.gameObject().transform().broadcastMessage(patrol::kPickAmmo, 30);
    // The inventory's count is checked before any frame has run, so the message itself has to
    // update it.
    EXPECT_EQ(p.inventory->WeaponsAmmo[0], 30);
    // No reload button is pressed: the empty gun loads by itself once it has a reserve, taking 2
    // of the 30 and leaving 28.
    p.world.runFor(1.2f);
    EXPECT_EQ(gun.currentammo, 2);
    EXPECT_EQ(gun.ammo, 28);
    p.input->hold("Fire1", 0.1f);
    p.world.runFor(0.1f);
    EXPECT_EQ(gun.shotsFired(), 3);
}

// The throws are tried at moments where one condition at a time should refuse them. An unchanged
// lastGrenade shows that a press was ignored.
TEST(GenericShooter, GrenadesNeedOneSecondBetweenThrowsAQuietGunAndAGrenadeLeft) {
    OnFootPlayer p(game_fixture::armed());
    p.inventory->grenade = 2;
    p.drawFirst();
    p.input->hold("ThrowGrenade", 0.05f);
    p.world.runFor(0.1f);
    EXPECT_TRUE(p.thrower->activeSelf());
    EXPECT_TRUE(p.gun(0).isRetracted());
    // The count drops during the throw: by 0.5 s one of the two grenades is gone, while the hand
    // goes away later, before 0.85 s.
    p.world.runFor(0.4f);
    EXPECT_EQ(p.inventory->grenade, 1);
    p.world.runFor(0.35f);
    EXPECT_FALSE(p.thrower->activeSelf());
    // In the second after the throw nothing happens, though the hand is back.
    const float last = p.inventory->lastGrenade;
    // This press comes at 0.85 s, less than a second after the throw began, with the hand back and
    // a grenade left, so the waiting time alone can refuse it.
    p.input->hold("ThrowGrenade", 0.05f);
    p.world.runFor(0.05f);
    EXPECT_FLOAT_EQ(p.inventory->lastGrenade, last);
    // Nor while the gun's fire animation plays.
    p.world.runFor(1.0f);
    // By now the waiting time is over. A short shot starts the fire animation, and the throw is
    // pressed 0.02 s later, while it still plays.
    p.input->hold("Fire1", 0.02f);
    p.world.runFor(0.02f);
    p.input->hold("ThrowGrenade", 0.05f);
    p.world.runFor(0.05f);
    EXPECT_FLOAT_EQ(p.inventory->lastGrenade, last);
    // Half a second lets the fire animation end, and the same press then uses the last grenade.
    p.world.runFor(0.5f);
    p.input->hold("ThrowGrenade", 0.05f);
    p.world.runFor(1.0f);
    EXPECT_EQ(p.inventory->grenade, 0);
    // Another second makes sure the waiting time has passed, so the hand stays away because there
    // are no grenades left.
    p.world.runFor(1.0f);
    p.input->hold("ThrowGrenade", 0.05f);
    p.world.runFor(0.1f);
    EXPECT_FALSE(p.thrower->activeSelf());
}

TEST(GenericShooter, RunningBlocksFireAimAndTheCrosshair) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    auto& gun = p.gun(0);
    // Running takes both the held button and forward movement. Fire2 is held for 1 s, which covers
    // the fire and aim presses made between 0.5 and 0.8 s.
    p.input->hold("Fire2", 1.0f);
    p.input->setAxis("Vertical", 1.0f);
    p.world.runFor(0.5f);
    ASSERT_TRUE(p.pc->running);
    p.input->hold("Fire1", 0.3f);
    p.input->hold("Aim", 0.3f);
    p.world.runFor(0.3f);
    EXPECT_EQ(gun.shotsFired(), 0);
    EXPECT_FALSE(p.inventory->AIM->activeSelf());
    EXPECT_FLOAT_EQ(gun.inaccuracy(), gun.spreadNormal);  // never the aim spread
    // The forward input stops and Fire2 runs out at 1.0 s; by 1.4 s the player is no longer
    // running and the same trigger works, so it was the running that blocked it.
    p.input->setAxis("Vertical", 0.0f);
    p.world.runFor(0.6f);
    p.input->hold("Fire1", 0.1f);
    p.world.runFor(0.1f);
    EXPECT_EQ(gun.shotsFired(), 1);
}

TEST(GenericShooter, AimingNarrowsTheSpreadAndHidesTheCrosshair) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    auto& gun = p.gun(0);
    // Aim is held for 0.5 s: the first checks fall at 0.3 s, while it is down, and the second at
    // 0.7 s, after its release.
    p.input->hold("Aim", 0.5f);
    p.world.runFor(0.3f);
    EXPECT_FLOAT_EQ(gun.inaccuracy(), gun.spreadAim);
    EXPECT_FALSE(p.inventory->AIM->activeSelf());
    p.world.runFor(0.4f);
    EXPECT_FLOAT_EQ(gun.inaccuracy(), gun.spreadNormal);
    EXPECT_TRUE(p.inventory->AIM->activeSelf());
}

// With the player's camera rig round the camera, the rig is the one writer of the field of view
// and the gun asks it for its own: aiming settles on the gun's aimFOV (the two used to fight,
// ending between them), letting go on its normal view, putting the gun away on the rig's own.
TEST(GenericShooter, AimingNarrowsTheRigsFieldOfViewToTheGunsAimFov) {
    OnFootPlayer p(game_fixture::armed());
    // The chain is rig, pivot, holder, camera, with the camera moved from the character onto the
    // holder, 3 units behind the pivot.
    auto& rig = p.world.createObject("Rig");
    auto& pivot = p.world.createObject("Pivot", &rig);
    auto& holder = p.world.createObject("Holder", &pivot);
    holder.transform().setLocalPosition({0, 0, -3});
    p.camera->transform().setParent(&holder.transform());
    auto& camera = *p.camera->getComponent<engine::Camera>();
    // This is set before the CameraManager is added, and it is the view the rig must return to
    // once the gun is put away.
    camera.setFieldOfView(60.0f);
    rig.addComponent<patrol::CameraManager>().target = &p.character->transform();
    p.drawFirst();
    auto& gun = p.gun(0);
    gun.aimFOV = 50.0f;
    // The view eases towards its goal, hence the long runs and the tolerance of 0.5. Aim is held
    // for 4 s and checked at 3.5 s, then again at 7 s, 3 s after its release.
    p.input->hold("Aim", 4.0f);
    p.world.runFor(3.5f);
    EXPECT_NEAR(camera.fieldOfView(), 50.0f, 0.5f);
    p.world.runFor(3.5f);
    EXPECT_NEAR(camera.fieldOfView(), gun.normalFOV, 0.5f) << "not aiming";
    gun.gameObject().setActive(false);
    p.world.runFor(3.0f);
    EXPECT_NEAR(camera.fieldOfView(), 60.0f, 0.5f) << "the gun put away";
}

TEST(GenericShooter, AutoFireShootsWithoutTheButtonButNotWhilePaused) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    auto& gun = p.gun(0);
    patrol::GameManager::Instance().isFire = true;
    p.world.runFor(0.1f);
    EXPECT_EQ(gun.shotsFired(), 1);
    // Time is slowed to 0.05 and not stopped, and the gun must already treat that as a pause: auto
    // fire stays on, yet the count may not go past the one shot.
    engine::Time::setTimeScale(0.05f);
    p.world.runFor(2.0f);
    // The time scale is shared by the whole process, as is isFire, so both go back before the test
    // ends.
    engine::Time::setTimeScale(1.0f);
    patrol::GameManager::Instance().isFire = false;
    EXPECT_LE(gun.shotsFired(), 1);
}

TEST(GenericShooter, TheTriggerIsDeadOnceTheLevelIsLost) {
    // A click on the failure panel, or auto fire left on, must not spend the rounds the save
    // file keeps.
    OnFootPlayer p(game_fixture::armed());
    p.character->addComponent<patrol::OnFootControls>();
    p.drawFirst();
    auto& gun = p.gun(0);
    p.input->hold("Fire1", 0.05f);
    p.world.runFor(0.1f);
    // This shot proves that the trigger works in this setup; without it, a gun that could not fire
    // at all would pass the rest of the test.
    ASSERT_EQ(gun.shotsFired(), 1) << "the trigger works while the level is played";
    auto& gm = patrol::GameManager::Instance();
    gm.GameStatus = patrol::GameManager::kLoose;
    // The second of waiting lets the first shot's animation finish, so that it cannot be what
    // holds the gun back.
    p.world.runFor(1.0f);
    // Both ways of firing are tried in turn, the button and then auto fire, and the count must
    // stay at the one shot from before the loss.
    p.input->hold("Fire1", 0.5f);
    p.world.runFor(0.6f);
    gm.isFire = true;
    p.world.runFor(0.5f);
    gm.isFire = false;
    gm.GameStatus.reset();
    EXPECT_EQ(gun.shotsFired(), 1);
}

// A switch drops the reload without loading anything, and the gun makes up for it by itself when
// it is next drawn.
TEST(GenericShooter, AReloadCutShortByASwitchStartsAgainWhenTheGunIsDrawnAgain) {
    OnFootOptions o = game_fixture::armed();
    o.reloadLength = 2.0f;
    OnFootPlayer p(o);
    p.drawFirst();
    auto& gun = p.gun(0);
    gun.currentammo = 3;
    p.input->hold("Reload", 0.05f);
    p.world.runFor(0.1f);
    ASSERT_TRUE(gun.isReloading());
    p.inventory->NextWeapons();
    // At 0.7 s the 2 s reload is far from done and the second gun is out. The first gun still has
    // its 3 rounds, so nothing was loaded or dropped.
    p.world.runFor(0.6f);
    EXPECT_EQ(p.drawnSlot(), 1);
    EXPECT_TRUE(p.inventory->canswitch);  // what the cut reload took away came back
    EXPECT_EQ(gun.currentammo, 3);
    // No reload button is pressed after this: drawing the gun is what starts the reload again,
    // from its beginning.
    p.inventory->SelectWeapon(0);
    p.world.runFor(0.6f);
    EXPECT_TRUE(gun.isReloading());
    p.world.runFor(2.0f);
    // The 3 old rounds are dropped when the reload goes through, so the reserve pays for all 20:
    // 200 less 20.
    EXPECT_EQ(gun.currentammo, 20);
    EXPECT_EQ(gun.ammo, 180);
}

TEST(GenericShooter, AReloadCutAfterItLoadedIsNotDoneTwice) {
    OnFootOptions o = game_fixture::armed();
    // At 0.8 s the reload is short enough to pass its loading point before the switch takes the
    // gun away.
    o.reloadLength = 0.8f;
    OnFootPlayer p(o);
    p.drawFirst();
    auto& gun = p.gun(0);
    gun.currentammo = 3;
    p.input->hold("Reload", 0.05f);
    p.world.runFor(0.2f);
    p.inventory->NextWeapons();  // the gun goes away at 0.7 s, after the rounds went in at 0.4 s
    p.world.runFor(0.6f);
    EXPECT_EQ(gun.currentammo, 20);
    // The gun is drawn again for 2 s, longer than a whole reload, so a repeated one would have
    // time to finish and would leave 160 in reserve instead of 180.
    p.inventory->SelectWeapon(0);
    p.world.runFor(2.0f);
    EXPECT_FALSE(gun.isReloading());
    EXPECT_EQ(gun.currentammo, 20);
    EXPECT_EQ(gun.ammo, 180);
}
