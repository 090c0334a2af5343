// Gun and health pickups, the pickup spawner, explosions and the short-lived effects.
#include <gtest/gtest.h>

#include "combat/auto_destroy.hpp"
#include "combat/destroy_me.hpp"
#include "combat/explosion_force.hpp"
#include "combat/gun_pick_up.hpp"
#include "combat/health_pickup.hpp"
#include "combat/invincibility_cloak.hpp"
#include "combat/magnet_power_active.hpp"
#include "combat/messages.hpp"
#include "combat/pickup_spawner.hpp"
#include "missions/kill_target.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "support/game/on_foot_player.hpp"

using engine::GameObject;
using engine::Vector3;
using game_fixture::OnFootPlayer;

namespace {

/// Counts the "Damage" and grenade flags its object hears.
class Hurt final : public engine::Behaviour {
public:
    // The count and the sum are kept apart so that a test can tell two hits of 150 from a single
    // hit of 300.
    int hits = 0;
    float total = 0.0f;
    int playerFired = 0;
    void Damage(float d) {
        ++hits;
        total += d;
    }
    // Only a true flag is counted; a message carrying false leaves the counter as it was.
    void HasPlayerFiredGrenade(bool b) { playerFired += b ? 1 : 0; }
    const engine::MessageTable* messageTable() const override {
        // The table is built once, on the first call, and shared by all Hurt objects, so the
        // returned pointer stays valid for the rest of the run.
        static const engine::MessageTable table =
            engine::MessageTable::of<Hurt>({{patrol::kDamage, &Hurt::Damage},
                                            {patrol::kHasPlayerFiredGrenade, &Hurt::HasPlayerFiredGrenade}});
        return &table;
    }
};

// Places the object before adding the explosion component, so the blast point is already right
// when the component first runs. The explosion later removes itself, so a caller that looks at it
// after its lifetime has to hold it through a Ref.
GameObject& blast(engine::World& w, Vector3 at, bool byPlayer = true) {
    auto& o = w.createObject("Explosion");
    o.transform().setPosition(at);
    o.addComponent<patrol::explosionForce>().isPlayerFired = byPlayer;
    return o;
}

// The position is set in world space after the parent is given, so a child collider lands at the
// stated point wherever its parent stands. Without a parent the object is a root of the world.
GameObject& withCollider(engine::World& w, const std::string& name, Vector3 at,
                         GameObject* parent = nullptr) {
    auto& o = w.createObject(name, parent);
    o.transform().setPosition(at);
    o.addComponent<engine::SphereCollider>().setRadius(0.3f);
    return o;
}

}  // namespace

// Sets up one object for each rule: a soldier whose two colliders are children of the object that
// hears the damage, a target about 6 m away and so out of reach, a trigger volume, and a loose
// body. Each blast hit takes 150, so the soldier's two colliders add up to 300.
TEST(ExplosionForce, DamagesEveryColliderInReachOnceAndPushesBodies) {
    engine::World w;
    auto& soldier = w.createObject("Soldier");
    auto& hurt = soldier.addComponent<Hurt>();
    withCollider(w, "Head", {0, 1.6f, 3}, &soldier);
    withCollider(w, "Chest", {0, 1.0f, 3}, &soldier);
    auto& faraway = withCollider(w, "Far", {0, 1, 6});
    auto& farHurt = faraway.addComponent<Hurt>();
    // A trigger volume is not a thing that can be hurt.
    auto& zone = w.createObject("Zone");
    // The 4 m box is centred on the origin and encloses the blast point, so distance cannot be
    // what spares it; being a trigger is.
    auto& zoneCollider = zone.addComponent<engine::BoxCollider>();
    zoneCollider.setTrigger(true);
    zoneCollider.setSize({4, 4, 4});
    auto& zoneHurt = zone.addComponent<Hurt>();
    // The crate's centre is level with the blast at 0.5 m and 2 m along x. A plain push would
    // therefore be sideways, and any upward speed has to come from the lift.
    auto& crate = withCollider(w, "Crate", {2, 0.5f, 0});
    auto& body = crate.addComponent<engine::Rigidbody>();
    // Without gravity the velocity checked below comes from the blast alone; falling would eat
    // into the small upward part.
    body.useGravity = false;
    w.runFrames(2);
    // The Ref reads null once the object is destroyed, where a plain reference would dangle. The
    // last check depends on that.
    engine::Ref<GameObject> boom(&blast(w, {0, 0.5f, 0}));
    w.runFrames(3);
    EXPECT_EQ(hurt.hits, 2);  // two colliders of one soldier: the blast reaches it twice
    EXPECT_FLOAT_EQ(hurt.total, 300.0f);
    EXPECT_EQ(hurt.playerFired, 2);
    EXPECT_EQ(farHurt.hits, 0);
    EXPECT_EQ(zoneHurt.hits, 0);
    EXPECT_GT(body.velocity().x, 0.5f);
    EXPECT_GT(body.velocity().y, 0.0f);  // the lift modifier raises what it throws
    // Three frames and 4 s make about 4.05 s, when the explosion must still exist; the further 1.2
    // s bring it to about 5.25 s, when it must be gone.
    w.runFor(4.0f);
    ASSERT_NE(boom.get(), nullptr);
    EXPECT_EQ(hurt.hits, 2);  // only its first frame hurts
    w.runFor(1.2f);
    EXPECT_EQ(boom.get(), nullptr);
}

// Nothing is within reach 50 m up in an empty world. The explosion must come through its first
// frame with a count of zero and an unturned transform, and still remove itself about 5 s later,
// so its removal may not depend on having hit something.
TEST(ExplosionForce, AnExplosionThatFindsNothingJustDisappears) {
    engine::World w;
    engine::Ref<GameObject> boom(&blast(w, {0, 50, 0}));
    w.runFrames(1);
    EXPECT_EQ(boom->getComponent<patrol::explosionForce>()->reached(), 0);
    EXPECT_EQ(boom->transform().eulerAngles(), Vector3{});
    w.runFor(5.1f);
    EXPECT_EQ(boom.get(), nullptr);
}

// The target's centre is about 4.1 m from the blast, the square root of 1 + 16, so it is hit well
// away from the centre and still dies at once.
TEST(ExplosionForce, AKillTargetDiesFromOneBlast) {
    engine::World w;
    auto& t = withCollider(w, "Gangster", {0, 1, 4});
    auto& target = t.addComponent<patrol::KillTarget>();
    w.runFrames(2);
    blast(w, {0, 0, 0});
    w.runFrames(2);
    EXPECT_TRUE(target.isDead());
}

// With 900 points and 150 lost per blast, five blasts leave 150 and the sixth leaves 0, which is
// already death. The earlier explosions are still in the world while the next ones go off, so the
// exact totals also show that an old one does not hurt again.
TEST(ExplosionForce, ThePlayerSurvivesFiveBlastsAndDiesOfTheSixth) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    for (int i = 1; i <= 5; ++i) {
        blast(p.world, p.character->transform().position() + Vector3{1, 0, 0});
        p.world.runFrames(2);
        EXPECT_FLOAT_EQ(p.pc->hitpoints, 900.0f - 150.0f * static_cast<float>(i));
    }
    EXPECT_FALSE(patrol::GameManager::Instance().isLost());
    // Death destroys the player object, so p.character must not be used after the sixth blast; the
    // Ref is what can still be asked.
    engine::Ref<GameObject> player(p.character);
    blast(p.world, p.character->transform().position() + Vector3{1, 0, 0});
    p.world.runFrames(3);
    EXPECT_TRUE(patrol::GameManager::Instance().isLost());
    EXPECT_EQ(player.get(), nullptr);
}

TEST(GunPickUp, LendsItsGunToThePlayerOnlyAndGoes) {
    OnFootPlayer p(game_fixture::armed());
    // Returns a Ref because a pickup that has been taken destroys itself, and the test asks
    // afterwards whether it is still there.
    auto makePickup = [&](Vector3 at, int slot) {
        auto& o = p.world.createObject("GunPickUp");
        o.transform().setPosition(at);
        o.addComponent<engine::BoxCollider>().setTrigger(true);
        o.addComponent<patrol::GunPickUp>().index = slot;
        return engine::Ref<GameObject>(&o);
    };
    engine::Ref<GameObject> forPlayer = makePickup({0, 1, 3}, 3);
    engine::Ref<GameObject> forDog = makePickup({10, 1, 3}, 5);
    auto& dog = p.world.createObject("Dog");
    dog.transform().setPosition({10, 0.05f, 0});
    // The dog gets the same kind of capsule as the player and walks the same way through a pickup
    // of its own, so the difference in outcome comes from who touches it and not from how.
    auto& dogCapsule = dog.addComponent<engine::CharacterController>();
    dogCapsule.setCenter({0, 1, 0});
    p.drawFirst();
    auto* cc = p.character->getComponent<engine::CharacterController>();
    // Forty steps of 0.1 m carry both walkers 4 m, from z = 0 past the pickups at z = 3. A frame
    // runs after each step so that the triggers are noticed on the way.
    for (int i = 0; i < 40; ++i) {
        cc->move({0, 0, 0.1f});
        dogCapsule.move({0, 0, 0.1f});
        p.world.runFrames(1);
    }
    p.world.runFor(0.6f);
    EXPECT_EQ(forPlayer.get(), nullptr);
    EXPECT_NE(forDog.get(), nullptr);
    EXPECT_TRUE(p.inventory->isLending());
    EXPECT_EQ(p.drawnSlot(), 3);
}

// Covers the three outcomes of a pickup worth 225: 300 becomes 525, 800 would become 1025 and is
// cut to 900, and at 900 nothing is added and the item stays in place.
TEST(HealthPickup, HealsUpToFullHealthAndIsLeftForLaterAtFullHealth) {
    struct Case {
        float before;
        float after;
        bool taken;
    };
    for (const Case c :
         {Case{300.0f, 525.0f, true}, Case{800.0f, 900.0f, true}, Case{900.0f, 900.0f, false}}) {
        OnFootPlayer p(game_fixture::armed());
        p.pc->hitpoints = c.before;
        auto& o = p.world.createObject("Health");
        o.transform().setPosition({0, 1, 2});
        o.addComponent<engine::BoxCollider>().setTrigger(true);
        o.addComponent<patrol::HealthPickup>().amount = 225;
        engine::Ref<GameObject> item(&o);
        p.world.runFrames(2);
        auto* cc = p.character->getComponent<engine::CharacterController>();
        // Thirty steps of 0.1 m take the player 3 m, right through the item at z = 2, so an item
        // that is left was touched and refused rather than missed.
        for (int i = 0; i < 30; ++i) {
            cc->move({0, 0, 0.1f});
            p.world.runFrames(1);
        }
        EXPECT_FLOAT_EQ(p.pc->hitpoints, c.after) << c.before;
        EXPECT_EQ(item.get() == nullptr, c.taken) << c.before;
    }
}

// Each entry is a factory that notes its own number in made, so the order of the drops can be read
// back. The number is captured by value, since all the factories would otherwise share one loop
// variable that is gone by the time they run.
TEST(PickupSpawner, DropsTheChosenEntryOrARandomOneWhereTheBodyLies) {
    engine::World w;
    auto& soldier = w.createObject("Soldier");
    auto& bodyPart = w.createObject("Body", &soldier);
    bodyPart.transform().setPosition({5, 0, 7});
    auto& spawner = soldier.addComponent<patrol::PickupSpawner>();
    spawner.body = &bodyPart.transform();
    std::vector<int> made;
    for (int i = 0; i < 3; ++i) {
        spawner.pickups.push_back(
            [&made, i](engine::World& world, const Vector3&, const engine::Quaternion&) -> GameObject& {
                made.push_back(i);
                return world.createObject("Pickup" + std::to_string(i));
            });
    }
    spawner.isRandom = false;
    spawner.pickupIndex = 1;
    for (int i = 0; i < 3; ++i) {
        GameObject* drop = spawner.SpawnPickup();
        ASSERT_NE(drop, nullptr);
    }
    EXPECT_EQ(made, (std::vector<int>{1, 1, 1}));
    // An index past the three entries falls back to a random entry, and the spawner writes a
    // usable index back to pickupIndex. Which entry comes up is left open, so the test checks just
    // the range 0 to 2.
    spawner.pickupIndex = 9;
    spawner.SpawnPickup();
    EXPECT_GE(made.back(), 0);
    EXPECT_LT(made.back(), 3);
    EXPECT_LT(spawner.pickupIndex, 3);
    // A negative index means no drop at all, and the caller gets null, so a caller has to check
    // the result before using it.
    spawner.pickupIndex = -1;
    EXPECT_EQ(spawner.SpawnPickup(), nullptr);
}

// The checks fall at 0.3 s, 0.9 s and 5.1 s. The flash, set to 0.2 s, is gone at the first and the
// dust at the second. The magnet is switched off rather than destroyed by the third, which is why
// a plain reference to it is enough.
TEST(ShortLivedEffects, RemoveThemselvesOnTheirTimers) {
    engine::World w;
    engine::Ref<GameObject> dust(&w.createObject("Dust"));
    dust->addComponent<patrol::AutoDestroy>();
    engine::Ref<GameObject> flash(&w.createObject("Flash"));
    flash->addComponent<patrol::DestroyMe>().duration = 0.2f;
    auto& magnet = w.createObject("Magnet");
    magnet.addComponent<patrol::MagnetPowerActive>();
    w.runFor(0.3f);
    EXPECT_EQ(flash.get(), nullptr);
    EXPECT_NE(dust.get(), nullptr);
    w.runFor(0.6f);
    EXPECT_EQ(dust.get(), nullptr);
    EXPECT_TRUE(magnet.activeSelf());
    w.runFor(4.2f);
    EXPECT_FALSE(magnet.activeSelf());
}

TEST(InvincibilityCloak, SwapsTheLookAndBlinksTheBodyOutBeforeRemoval) {
    engine::World w;
    auto& soldier = w.createObject("Soldier");
    auto& bodyObject = w.createObject("Body", &soldier);
    auto& renderer = bodyObject.addComponent<engine::MeshRenderer>();
    auto normal = std::make_shared<engine::Material>("Olive");
    auto shining = std::make_shared<engine::Material>("Shield");
    renderer.setSharedMaterials({normal, normal});
    bool invincible = true;
    // The batch holds back the component's start until its fields are set. The cloak material is
    // expected right after endBatch, with no frame run in between, so the fields must be complete
    // by then.
    w.beginBatch();
    auto& cloak = soldier.addComponent<patrol::InvincibilityCloak>();
    cloak.targetRenderer = &renderer;
    cloak.materialIndex = 1;
    cloak.normalMaterial = normal;
    cloak.invincibilityMaterial = shining;
    cloak.isInvincible = [&invincible] { return invincible; };
    cloak.bodyRemovalDelay = 2.0f;
    w.endBatch();
    EXPECT_EQ(renderer.sharedMaterials()[1], shining);
    EXPECT_EQ(renderer.sharedMaterials()[0], normal);
    // The argument reads the other way round from what one may expect: true puts the normal
    // material back and false puts the cloak on, whatever isInvincible returns.
    cloak.SetShader(true);
    EXPECT_EQ(renderer.sharedMaterials()[1], normal);
    cloak.SetBlinkingDeath();
    // With removal after 2 s the blinking starts at 2.0 - 1.15 = 0.85 s, so at 0.8 s no toggle has
    // happened. At 1.9 s the second of blinking has just ended, and the count must not grow after
    // that.
    w.runFor(0.8f);
    EXPECT_EQ(cloak.blinkToggles(), 0);  // the body lies still until 1.15 s before removal
    w.runFor(1.1f);
    EXPECT_GE(cloak.blinkToggles(), 10);
    const int toggles = cloak.blinkToggles();
    w.runFor(1.0f);
    EXPECT_EQ(cloak.blinkToggles(), toggles);  // one second of blinking, then it stops
}

// A soldier drawn by his model: the stand-in round him shows only as the cloak, and the model is
// what blinks out before his removal.
TEST(InvincibilityCloak, AStandInShowsOnlyAsTheCloakAndTheModelBlinks) {
    engine::World w;
    auto& soldier = w.createObject("Soldier");
    auto& shell = w.createObject("Body", &soldier).addComponent<engine::MeshRenderer>();
    auto& model = w.createObject("Model", &soldier);
    bool invincible = false;
    w.beginBatch();
    auto& cloak = soldier.addComponent<patrol::InvincibilityCloak>();
    cloak.targetRenderer = &shell;
    cloak.normalMaterial = std::make_shared<engine::Material>("Olive");
    cloak.invincibilityMaterial = std::make_shared<engine::Material>("Shield");
    cloak.isInvincible = [&invincible] { return invincible; };
    cloak.onlyCloaked = true;
    cloak.blinking = &model;
    // A delay of 1.2 s puts the start of the blinking at 1.2 - 1.15 = 0.05 s, so the loop of 40
    // steps of 0.025 s covers nearly all of it.
    cloak.bodyRemovalDelay = 1.2f;
    w.endBatch();
    EXPECT_FALSE(shell.enabled());
    cloak.SetShader(false);
    EXPECT_TRUE(shell.enabled()) << "cloaked";
    cloak.SetShader(true);
    EXPECT_FALSE(shell.enabled());
    cloak.SetBlinkingDeath();
    bool modelHidden = false;
    for (int i = 0; i < 40; ++i) {
        w.runFor(0.025f);
        // One sample with the model hidden is enough, so the results are gathered with or; the
        // model may well be visible again when the loop ends.
        modelHidden |= !model.activeSelf();
        EXPECT_TRUE(shell.gameObject().activeSelf());
    }
    EXPECT_TRUE(modelHidden);
}

// The pickup appears and runs for half a second while the player object is inactive, so it cannot
// rely on an active player being there when it starts. After he returns he walks 4 m through it
// and must still get the gun of slot 2.
TEST(GunPickUp, APickupThatAppearsWhileThePlayerRidesStillLends) {
    OnFootPlayer p(game_fixture::armed());
    p.drawFirst();
    p.character->setActive(false);  // in a vehicle
    auto& o = p.world.createObject("GunPickUp");
    o.transform().setPosition({0, 1, 3});
    o.addComponent<engine::BoxCollider>().setTrigger(true);
    o.addComponent<patrol::GunPickUp>().index = 2;
    p.world.runFor(0.5f);
    p.character->setActive(true);
    p.world.runFor(0.7f);
    auto* cc = p.character->getComponent<engine::CharacterController>();
    for (int i = 0; i < 40; ++i) {
        cc->move({0, 0, 0.1f});
        p.world.runFrames(1);
    }
    p.world.runFor(0.6f);
    EXPECT_TRUE(p.inventory->isLending());
    EXPECT_EQ(p.drawnSlot(), 2);
}
