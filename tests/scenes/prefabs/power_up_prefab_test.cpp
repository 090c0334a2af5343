// The magnet and invincibility power-ups as the gameplay scene builds them round the officer:
// taken by walking in, the magnet's pull and the cloak's shield, each on its timer and HUD line.
#include <gtest/gtest.h>

#include "combat/invincibility_power.hpp"
#include "combat/magnet_pull.hpp"
#include "combat/pickup_spawner.hpp"
#include "combat/power_up_pickup.hpp"
#include "combat/power_ups.hpp"
#include "platform/packages/weaponkit/ammo_pickup.hpp"
#include "platform/ui/text.hpp"
#include "scenes/prefabs/power_up_prefab.hpp"
#include "scenes/prefabs/weapon_prefab.hpp"
#include "support/game/on_foot_player.hpp"

using engine::Vector3;
using game_fixture::OnFootPlayer;
using patrol::PowerUps;

namespace {

// Checks the timed power-ups from pickup to expiry. Kit sets up an officer on foot, tags him
// Player and has prefab::powerUps add the PowerUps component and its timer lines under a bare HUD
// object. The tests start a power by walking into a pickup or by calling give(), let time pass
// with run(), and read the outcome from running(), the HUD lines and the hit points. The member p
// must stay ahead of hud and drops, whose initialisers use its world.
struct Kit {
    OnFootPlayer p{game_fixture::walking({0, 0.05f, 0})};
    engine::GameObject& hud = p.world.createObject("OnFootHud");
    engine::GameObject& drops = p.world.createObject("Drops");
    PowerUps* powers = nullptr;

    Kit() {
        p.character->setTag("Player");
        patrol::prefab::powerUps(p.character->scene(), *p.character, hud);
        powers = p.character->getComponent<PowerUps>();
    }
    engine::GameObject* hudLine(const char* name) {
        engine::Transform* t = hud.transform().find(std::string("PowerUpTimers/") + name);
        return t != nullptr ? &t->gameObject() : nullptr;
    }
    // A missing line or label gives an empty text, so the comparison in the test fails instead of
    // dereferencing null.
    std::string hudText(const char* name) {
        engine::GameObject* line = hudLine(name);
        engine::Transform* label = line != nullptr ? line->transform().find("Label") : nullptr;
        return label != nullptr ? label->gameObject().getComponent<engine::Text>()->text : "";
    }
};

}  // namespace

TEST(PowerUps, WalkingIntoTheMagnetSwitchesItOnForFiveSecondsWithItsCountdown) {
    Kit k;
    // A sensor as wide as the scene's city-car sensor reaches it first: that does not take it.
    auto& sensor = k.p.character->addComponent<engine::SphereCollider>();
    sensor.setTrigger(true);
    sensor.setRadius(3.0f);
    engine::GameObject& magnet = patrol::prefab::magnetPickup(k.p.character->scene(), k.drops, {0, 0, 2.5f});
    // The pickup is destroyed when taken. The Ref then reads as null, where the plain reference
    // would dangle.
    engine::Ref<engine::GameObject> pickup(&magnet);
    k.p.run(0.2f);
    ASSERT_TRUE(pickup.get() != nullptr) << "the sensor took it";
    EXPECT_FALSE(k.powers->running(PowerUps::Kind::Magnet));
    k.p.input->setAxis("Vertical", 1.0f);
    k.p.run(0.6f);
    k.p.input->setAxis("Vertical", 0.0f);
    EXPECT_TRUE(pickup.get() == nullptr) << "taken and gone";
    EXPECT_TRUE(k.powers->running(PowerUps::Kind::Magnet));
    EXPECT_TRUE(k.p.log.contains("Power-up: magnet"));
    ASSERT_NE(k.hudLine("Magnet"), nullptr);
    EXPECT_TRUE(k.hudLine("Magnet")->activeSelf());
    EXPECT_TRUE(k.p.world.find("PowerUpBurst") != nullptr) << "sparkles where it was taken";
    k.p.run(1.0f);
    EXPECT_TRUE(k.p.world.find("PowerUpBurst") == nullptr) << "the sparkles go";
    // The magnet was taken at some moment of the 0.6 s walk, so 1.0 to 1.6 s of its 5 have gone
    // and 3.4 to 4.0 s are left.
    EXPECT_EQ(k.hudText("Magnet"), "Magnet 4");
    k.p.run(4.0f);
    EXPECT_FALSE(k.powers->running(PowerUps::Kind::Magnet)) << "off after 5 s";
    EXPECT_FALSE(k.hudLine("Magnet")->activeSelf());
}

TEST(PowerUps, TheMagnetDrawsInThePickupsWithinReachAndNoOthers) {
    Kit k;
    engine::Scene& s = k.p.character->scene();
    // About 8.5 m from the officer, against 30 m for the far one, so the magnet's reach must lie
    // between the two.
    auto& near = patrol::prefab::ammoPickup(s, k.drops, 30, {8, 0, 3});
    auto& far = patrol::prefab::ammoPickup(s, k.drops, 30, {0, 0, 30});
    engine::Ref<engine::GameObject> nearRef(&near);
    // Read back from the object, so an offset applied by the prefab is not mistaken for movement.
    const Vector3 farAt = far.transform().position();
    k.p.run(0.2f);
    k.powers->give(PowerUps::Kind::Magnet);
    k.p.run(3.0f);
    auto* ammo = nearRef.get() != nullptr ? nearRef->getComponent<engine::weaponkit::AmmoPickup>() : nullptr;
    // A pickup that is already destroyed and one that is still there but marked collected both
    // count as taken.
    EXPECT_TRUE(ammo == nullptr || ammo->collected()) << "drawn in to the officer and taken";
    EXPECT_LT(Vector3::distance(far.transform().position(), farAt), 0.01f) << "out of reach, it stays";
    // Once the magnet is off nothing moves.
    k.p.run(2.5f);
    // 3.0 + 2.5 = 5.5 s have passed since give(), more than the magnet's 5. At 6 m this pickup is
    // nearer than the one drawn in before, so distance cannot be what keeps it still.
    auto& later = patrol::prefab::ammoPickup(s, k.drops, 30, {6, 0, 0});
    const Vector3 laterAt = later.transform().position();
    k.p.run(1.0f);
    EXPECT_LT(Vector3::distance(later.transform().position(), laterAt), 0.01f);
}

TEST(PowerUps, InvincibilityShieldsFromHitsUntilItRunsOutAndTakingItAgainStartsItOver) {
    Kit k;
    k.p.run(0.2f);
    k.powers->give(PowerUps::Kind::Invincibility);
    // The hit lands one frame after give(), so the shield has to be up by then.
    k.p.frames(1);
    k.p.pc->Damage(300.0f);
    EXPECT_FLOAT_EQ(k.p.pc->hitpoints, 900.0f) << "no hit hurts him";
    ASSERT_NE(k.hudLine("Invincible"), nullptr);
    EXPECT_TRUE(k.hudLine("Invincible")->activeSelf());
    k.p.run(8.0f);
    EXPECT_EQ(k.hudText("Invincible"), "Invincible 2");
    k.powers->give(PowerUps::Kind::Invincibility);  // taken again before it ran out
    k.p.run(3.0f);
    // 8 + 3 = 11 s after the first give() its time would have run out, so only the restart can
    // keep it running.
    EXPECT_TRUE(k.powers->running(PowerUps::Kind::Invincibility)) << "started over";
    k.p.pc->Damage(300.0f);
    EXPECT_FLOAT_EQ(k.p.pc->hitpoints, 900.0f);
    // 3 + 7.5 = 10.5 s after the second give(). The 2 s left from the first are not added on; with
    // them the shield would last 12 s and still be up here.
    k.p.run(7.5f);
    EXPECT_FALSE(k.powers->running(PowerUps::Kind::Invincibility));
    EXPECT_FALSE(k.hudLine("Invincible")->activeSelf());
    k.p.pc->Damage(300.0f);
    EXPECT_FLOAT_EQ(k.p.pc->hitpoints, 600.0f) << "hits hurt again";
}

TEST(PowerUps, AFallenGunmanLeavesAmmunitionOrOneOfThePowerUps) {
    Kit k;
    auto& gunman = k.p.world.createObject("Gunman");
    gunman.transform().setPosition({5, 0, 5});
    patrol::prefab::powerUpDrops(gunman);
    auto* spawner = gunman.getComponent<patrol::PickupSpawner>();
    ASSERT_NE(spawner, nullptr);
    ASSERT_EQ(spawner->pickups.size(), 3u);
    // With random choice off, pickupIndex decides what is dropped, so the loop can try each entry
    // in turn. The names below must follow the order of the spawner's list.
    spawner->isRandom = false;
    const char* names[] = {"AmmoPickup", "MagnetPickup", "InvincibilityPickup"};
    for (int i = 0; i < 3; ++i) {
        spawner->pickupIndex = i;
        engine::GameObject* drop = spawner->SpawnPickup();
        ASSERT_NE(drop, nullptr);
        EXPECT_EQ(drop->name(), names[i]);
        // The gunman stands at (5, 0, 5), and the drop appears 0.4 m above that point.
        EXPECT_LT(Vector3::distance(drop->transform().position(), {5, 0.4f, 5}), 0.01f) << "where he fell";
    }
}
