// The pieces around the enemies: the tactical soldier's health bar and kill hooks, the crosshair
// check, the chase gates and the enemy-car stop.
#include <gtest/gtest.h>

#include "combat/invincibility_cloak.hpp"
#include "combat/pickup_spawner.hpp"
#include "enemies/check_enemy.hpp"
#include "enemies/check_enemy_car_cross_trigger.hpp"
#include "enemies/enemy_health_filler.hpp"
#include "enemies/enemy_scene.hpp"
#include "enemies/enemy_soldier_hooks.hpp"
#include "enemies/stop_car.hpp"
#include "missions/check_distance.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/packages/carphysics/car_ai_controller.hpp"
#include "platform/packages/carphysics/car_controller.hpp"
#include "platform/packages/enemyai/soldier_health.hpp"
#include "platform/packages/enemyai/tactical_soldier.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "session/pref_keys.hpp"
#include "support/case_name.hpp"

namespace {

using enemy_scene::EnemyScene;
namespace ai = engine::enemyai;

// Hangs the prefab soldier under the scene's enemies holder, turned 180 degrees. The final null
// goes where the squad test passes its holder, so this soldier is built without one. Callers rely
// on the default of 100 health for their arithmetic.
engine::GameObject& soldierAt(EnemyScene& s, engine::Vector3 at, float health = 100.0f) {
    return patrol::prefab::tacticalSoldier(s.scene(), "Soldier", *s.enemies, at, 180.0f, health, nullptr);
}

TEST(TacticalSoldierHooks, TheBarFollowsEveryLossAndTheKillIsReportedOnce) {
    EnemyScene s({0, 0, 200});
    // Five objectives make the counter's start, so a single kill must bring it to 4.
    patrol::LevelsScript& script = s.missionScript(5);
    engine::GameObject& soldier = soldierAt(s, {0, 0, 0});
    auto& filler = *soldier.getComponent<patrol::EnemyHealthFiller>();
    auto& hooks = *soldier.getComponent<patrol::EnemySoldierHooks>();
    s.runScaled(0.5);
    // An assert rather than an expect, because the lines below dereference this image.
    ASSERT_NE(filler.healthFillHUD.get(), nullptr);
    EXPECT_FLOAT_EQ(filler.startingHp(), 100.0f);

    // Sent from the hit box so the damage has to climb to the components on the root, as a shot at
    // the body would: 100 - 60 leaves 40, a fill of 0.4.
    soldier.getComponentInChildren<ai::HitBox>()->sendMessageUpwards(patrol::kDamage, 60.0f);
    EXPECT_FLOAT_EQ(filler.healthFillHUD->fillAmount(), 0.4f);
    EXPECT_TRUE(filler.HealthCanves->activeSelf());
    // This hit goes straight to the root and takes the remaining 40 to zero, which must hide the
    // bar.
    soldier.transform().sendMessage(patrol::kDamage, 40.0f);
    EXPECT_FALSE(filler.HealthCanves->activeSelf());
    // A hit on the dead soldier: if death were handled again here, killsReported would read 2.
    soldier.transform().sendMessage(patrol::kDamage, 40.0f);
    EXPECT_EQ(hooks.killsReported(), 1);
    EXPECT_EQ(soldier.getComponent<ai::TacticalSoldier>()->state(), ai::TacticalSoldier::State::Dead);

    // The package reports at once; the script counts 2 s later. The body drops an ammo box.
    s.runScaled(2.1);
    EXPECT_EQ(script.currentMissionObjectives, 4);
    EXPECT_NE(s.world.find("Drop/AmmoPickup"), nullptr);
    // Waits well past another 2 s delay, so a late second count would show up as 3.
    s.runScaled(4.0);
    EXPECT_EQ(script.currentMissionObjectives, 4);
}

TEST(TacticalSoldierHooks, InvincibilitySwapsTheCloakAndTheBodyBlinksBeforeItGoes) {
    EnemyScene s({0, 0, 200});
    engine::GameObject& soldier = soldierAt(s, {0, 0, 0});
    // A Ref reads as null once its object is destroyed, whereas the plain references to the
    // soldier and its components would dangle. After the body is removed, only this handle may be
    // read.
    engine::Ref<engine::GameObject> body = &soldier;
    auto& cloak = *soldier.getComponent<patrol::InvincibilityCloak>();
    auto& health = *soldier.getComponent<ai::SoldierHealth>();
    s.runScaled(0.2);
    health.setInvincible(true);
    // No frame runs between the switch and this check, so the material has to change within
    // setInvincible itself.
    EXPECT_EQ(cloak.targetRenderer->sharedMaterials()[0], cloak.invincibilityMaterial);
    // Five times the soldier's full health, so nothing but the invincibility can keep it alive.
    soldier.transform().sendMessage(patrol::kDamage, 500.0f);
    EXPECT_FALSE(health.isDead());  // invincible
    health.setInvincible(false);
    EXPECT_EQ(cloak.targetRenderer->sharedMaterials()[0], cloak.normalMaterial);
    soldier.transform().sendMessage(patrol::kDamage, 500.0f);
    EXPECT_TRUE(health.isDead());
    // 2.9 s and then 0.2 s bracket the removal at 3 s. The blink count has to be read in the first
    // part, while the cloak still exists.
    s.runScaled(2.9);
    EXPECT_GT(cloak.blinkToggles(), 5);
    s.runScaled(0.2);
    EXPECT_EQ(body.get(), nullptr);  // removed after the soldier's 3 s
}

// --- The crosshair check ------------------------------------------------------------------------

enum class Struck { Soldier, SoldierWithoutBar, Gunman, Wall, Sky };

// One row of the crosshair table. firingBefore seeds the game's isFire flag and firingAfter is
// what the check must leave there; onEnemy decides the expected zoom and colour as well as the
// check's own answer.
struct CrosshairCase {
    std::string name;
    int autoFire;
    Struck struck;
    bool firingBefore;
    bool firingAfter;
    bool onEnemy;
};

class Crosshair : public ::testing::TestWithParam<CrosshairCase> {};

// The rows pin down one rule. An enemy under the line starts the firing with auto-fire on and
// leaves the flag alone with it off; a wall clears the flag either way; with auto-fire on, open
// sky leaves it as it was.
TEST_P(Crosshair, ColoursZoomsAndFiresAsTheLineUnderItMeets) {
    const CrosshairCase& c = GetParam();
    // The player's capsule stands behind the start of the probe line, which runs from z = 0 to z =
    // 100, so it can't be what the line meets.
    EnemyScene s({0, 0, -50});
    s.prefs().setInt(patrol::pref::IsAutoFire.name, c.autoFire);
    const engine::Vector3 at{0, 0, 10};
    switch (c.struck) {
        case Struck::Soldier:
            soldierAt(s, at);
            break;
        // Has the collider, health and hit box of a soldier but no EnemyHealthFiller, and must be
        // treated like the wall. It is raised by 1 to sit at the height of the line.
        case Struck::SoldierWithoutBar: {
            auto& o = s.make("Hired");
            o.transform().setPosition(at + engine::Vector3{0, 1, 0});
            o.addComponent<engine::CapsuleCollider>();
            o.addComponent<ai::SoldierHealth>();
            o.addComponent<ai::HitBox>();
            break;
        }
        case Struck::Gunman:
            patrol::prefab::gunman(s.scene(), "Gunman", *s.enemies, at, 0.0f, 100.0f);
            break;
        // The box is 4 high and centred on y = 0, so it reaches up to y = 2 and the line at y = 1
        // meets it.
        case Struck::Wall: {
            auto& o = s.make("Wall");
            o.transform().setPosition(at);
            o.addComponent<engine::BoxCollider>().setSize({4, 4, 1});
            break;
        }
        case Struck::Sky:
            break;
    }
    auto& eye = s.make("Eye");
    auto& from = s.make("From");
    from.transform().setPosition({0, 1, 0});
    auto& to = s.make("To");
    to.transform().setPosition({0, 1, 100});
    auto& dot = s.make("Dot");
    auto& image = dot.addComponent<engine::Image>();
    auto& zoom = dot.addComponent<engine::Animator>();
    // This animator is bare, so the parameter is declared by hand for the check to set and the
    // test to read back.
    zoom.addParameter("IsZoom", engine::AnimatorParameterType::Bool);
    auto& check = eye.addComponent<patrol::CheckEnemy>();
    check.crossHire = &image;
    check.start = &from.transform();
    check.end = &to.transform();
    // Seeded after the wiring and before the first frame, so a different value afterwards is the
    // check's doing.
    s.gm().isFire = c.firingBefore;
    s.world.runFrames(3);
    EXPECT_EQ(s.gm().isFire, c.firingAfter);
    EXPECT_EQ(check.onEnemy(), c.onEnemy);
    EXPECT_EQ(zoom.getBool("IsZoom"), c.onEnemy);
    EXPECT_EQ(image.color, c.onEnemy ? check.onEnemyColor : check.normalColor);
    s.gm().isFire = false;
}

// The sky appears with the flag both up and down: one row alone could not tell "left as it was"
// from "set to that value".
INSTANTIATE_TEST_SUITE_P(
    Enemies, Crosshair,
    ::testing::Values(CrosshairCase{"AutoFireOnASoldierStartsFiring", 1, Struck::Soldier, false, true, true},
                      CrosshairCase{"AutoFireOnAGunmanStartsFiring", 1, Struck::Gunman, false, true, true},
                      CrosshairCase{"AutoFireOnAWallStopsFiring", 1, Struck::Wall, true, false, false},
                      CrosshairCase{"AutoFireOnTheSkyKeepsFiring", 1, Struck::Sky, true, true, false},
                      CrosshairCase{"AutoFireOnTheSkyKeepsNotFiring", 1, Struck::Sky, false, false, false},
                      CrosshairCase{"NoAutoFireOnAnEnemyOnlyColours", 0, Struck::Gunman, false, false, true},
                      CrosshairCase{"NoAutoFireKeepsAShotGoing", 0, Struck::Soldier, true, true, true},
                      CrosshairCase{"NoAutoFireOnAWallStopsFiring", 0, Struck::Wall, true, false, false},
                      CrosshairCase{"AHitBoxWithoutAHealthBarIsNoEnemy", 1, Struck::SoldierWithoutBar, true,
                                    false, false}),
    testing_support::caseName<CrosshairCase>);

// --- Chase gates --------------------------------------------------------------------------------

struct GateScene : EnemyScene {
    engine::GameObject* gate = nullptr;
    engine::GameObject* checkpoint = nullptr;
    // Held apart from the gate object because opening disables only this box. The checkpoint is
    // the gate's child, so switching off the whole gate would take the checkpoint with it.
    engine::BoxCollider* gateBox = nullptr;
    engine::GameObject* enemyCar = nullptr;
    engine::GameObject* bike = nullptr;
    engine::AudioSource* sound = nullptr;

    GateScene() : EnemyScene({0, 0, -300}) {
        auto& soundObject = make("GateSound");
        sound = &soundObject.addComponent<engine::AudioSource>();
        // Keeps the source silent until something plays it, so isPlaying later proves that the
        // checkpoint was taken.
        sound->playOnAwake = false;
        sound->setClip(engine::makeClip("gate", 0.5f));
        lm->TrigerAudio = sound;
        gate = &make("Gate");
        gateBox = &gate->addComponent<engine::BoxCollider>();
        gateBox->setTrigger(true);
        // Spans z from -1 to 1, while the checkpoint's box of the same size spans 19 to 21. A
        // vehicle placed at the centre of one does not touch the other.
        gateBox->setSize({10, 4, 2});
        gate->addComponent<patrol::CheckEnemyCarCrossTrigger>();
        checkpoint = &make("CheckPoint", gate, false);
        checkpoint->transform().setLocalPosition({0, 0, 20});
        auto& cpBox = checkpoint->addComponent<engine::BoxCollider>();
        cpBox.setTrigger(true);
        cpBox.setSize({10, 4, 2});
        // Both triggers run the same component; isChild is what sets the checkpoint's role apart
        // from the gate's.
        checkpoint->addComponent<patrol::CheckEnemyCarCrossTrigger>().isChild = true;
        enemyCar = &make("EnemyCar");
        addBody(*enemyCar, true, true);
        enemyCar->addComponent<patrol::CheckDistance>().Dis = 0.0f;  // never completes a chase here
        bike = &make("Bike");
        bike->setTag("Bike");
        addBody(*bike, true, true);
        park();
    }
    // Puts both vehicles 100 m to either side, clear of both boxes, and runs frames so that
    // physics sees them leave. Without this between drives, the next one might not count as a
    // fresh entry.
    void park() {
        enemyCar->transform().setPosition({100, 0, 0});
        bike->transform().setPosition({-100, 0, 0});
        world.runFrames(3);
    }
    // Places the vehicle at the spot in one jump, so it crosses nothing on the way, and leaves it
    // there until park() is called.
    void drive(engine::GameObject& who, engine::Vector3 to) {
        who.transform().setPosition(to);
        world.runFrames(3);
    }
};

// Walks the gate through its cycle. Closed means the gate's box is enabled and the checkpoint
// hidden; open is the reverse. The enemy car opens it and the bike at the checkpoint closes it.
TEST(ChaseGate, TheEnemyCarOpensItThePlayerTakesTheCheckpointAndItIsArmedAgain) {
    GateScene g;
    g.drive(*g.bike, {0, 0, 0});  // the player first: nothing
    EXPECT_TRUE(g.gateBox->enabled());
    EXPECT_FALSE(g.checkpoint->activeSelf());
    g.park();

    g.drive(*g.enemyCar, {0, 0, 0});
    EXPECT_FALSE(g.gateBox->enabled());
    EXPECT_TRUE(g.checkpoint->activeSelf());
    g.park();
    // Open, the gate takes no notice of a second pass: with the checkpoint hidden meanwhile,
    // the pass does not bring it back.
    g.checkpoint->setActive(false);
    g.drive(*g.enemyCar, {0, 0, 0});
    EXPECT_FALSE(g.gateBox->enabled());
    EXPECT_FALSE(g.checkpoint->activeSelf()) << "a second pass went through the open gate";
    // Puts back the open state that the check above disturbed, since the bike can only trigger an
    // active checkpoint.
    g.checkpoint->setActive(true);
    g.park();

    g.drive(*g.bike, {0, 0, 20});
    EXPECT_FALSE(g.checkpoint->activeSelf());
    EXPECT_TRUE(g.gateBox->enabled());
    EXPECT_TRUE(g.sound->isPlaying());
    g.park();

    g.drive(*g.enemyCar, {0, 0, 0});  // armed again
    EXPECT_TRUE(g.checkpoint->activeSelf());
}

// --- Enemy cars that stop near their target -------------------------------------------------------

struct StopCase {
    // The distance is measured along z from a target left at the origin.
    std::string name;
    float distance;
    bool stops;
};

class StopCarAt : public ::testing::TestWithParam<StopCase> {};

TEST_P(StopCarAt, AVehicleStopsForGoodOnlyInsideDis) {
    EnemyScene s({0, 0, -300});
    auto& target = s.make("Target");
    auto& car = s.make("EnemyCar");
    car.transform().setPosition({0, 0, GetParam().distance});
    // The body starts out non-kinematic, so finding it kinematic later can only come from the
    // stop.
    game_fixture::GameWorld::addBody(car, false);
    auto& controller = car.addComponent<engine::carphysics::CarController>();
    auto& driver = car.addComponent<engine::carphysics::CarAIController>();
    auto& stop = car.addComponent<patrol::StopCar>();
    stop.target = &target;
    // Player is pointed at the vehicle that is to stop, not at the scene's player capsule.
    stop.Player = &car;
    stop.IsCar = true;
    s.world.runFrames(2);
    EXPECT_EQ(stop.isStopped(), GetParam().stops);
    EXPECT_EQ(controller.enabled(), !GetParam().stops);
    EXPECT_EQ(driver.enabled(), !GetParam().stops);
    EXPECT_EQ(car.getComponent<engine::Rigidbody>()->isKinematic(), GetParam().stops);
    if (GetParam().stops) {
        // 100 m is far outside the stopping distance, so a stop worked out afresh each frame would
        // be undone here.
        car.transform().setPosition({0, 0, 100});  // for good, even once it is far away
        s.world.runFrames(2);
        EXPECT_TRUE(stop.isStopped());
        EXPECT_FALSE(controller.enabled());
    }
}

// Dis keeps its default in this test, and the rows sit on either side of 20 to show that the
// comparison is strict: 20 drives on, 19.99 stops.
INSTANTIATE_TEST_SUITE_P(Enemies, StopCarAt,
                         ::testing::Values(StopCase{"AtExactlyDisKeepsDriving", 20.0f, false},
                                           StopCase{"JustInsideStops", 19.99f, true}),
                         testing_support::caseName<StopCase>);

TEST(StopCar, AStoppedHelicopterTurnsToItsTargetAndShowsItsGunfireEveryTwoSeconds) {
    EnemyScene s({0, 0, -300});
    auto& target = s.make("Target");
    target.transform().setPosition({10, 0, 0});
    auto& heli = s.make("Heli");
    // Starts hidden, so seeing it after two frames shows that the first burst comes with the stop
    // and not one interval later.
    auto& flush = s.make("Gunfire", &heli, false);
    auto& stop = heli.addComponent<patrol::StopCar>();
    stop.target = &target;
    stop.Player = &heli;
    stop.isHelicopter = true;
    stop.flush = &flush;
    s.world.runFrames(2);
    EXPECT_TRUE(flush.activeSelf());
    // The target lies 10 m along x, near enough to stop at once, and the turn towards it must be
    // complete within those two frames.
    game_fixture::expectNear(heli.transform().forward(), {1, 0, 0});
    // Hidden by hand so that the next burst can be seen; 2.05 s then runs just past the two-second
    // interval.
    flush.setActive(false);
    s.runScaled(2.05);
    EXPECT_TRUE(flush.activeSelf());
}

}  // namespace
