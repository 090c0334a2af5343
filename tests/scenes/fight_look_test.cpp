// What a gunfight puts on the screen besides the fighters: the puffs where bullets strike and
// the officer's spatter when hit stay small and short, the badge of a kill says what it is, and
// the hit arrow is an arrow.
#include <gtest/gtest.h>

#include <string>

#include "missions/level_manager.hpp"
#include "platform/packages/damageindicator/damage_indicator.hpp"
#include "platform/packages/traffic/car_id.hpp"
#include "platform/packages/weaponkit/ray_firer.hpp"
#include "platform/render/particle_system.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

// Small enough to leave a man-sized target in sight, gone within half a second.
void expectSmallAndShort(engine::World& world, engine::ParticleSystem& p, const std::string& what) {
    // Moves the world on by 0.6 seconds and then reads the effect again, so its object has to
    // outlive that time. Callers with further checks on the game must allow for the clock having
    // moved.
    SCOPED_TRACE(what);
    EXPECT_LE(p.startSize, 0.1f);
    EXPECT_LE(p.startLifetime, 0.4f);
    // Bounds all the particles one play can emit: a burst of 8 plus 10 a second for 0.2 seconds
    // makes 10, within the limit of 12.
    EXPECT_LE(p.burstCount + p.emissionRate * p.duration, 12.0f);
    // With lifetimes capped at 0.4 seconds, this leaves 0.2 for emission: a particle born at 0.2
    // is gone by 0.6.
    world.runFor(0.6f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isAlive());
}

TEST(FightLook, ImpactsAreSmallShortPuffsBySurface) {
    ShippedGame game(patrol::kBikeMode, 2);
    game.world.runFor(0.5f);
    patrol::LevelManager::Instance()->HideInGameInstruction();  // the pages stop the clock
    // Searches inactive children as well, so the weapon need not be in hand.
    auto* barrel =
        game.world.find("PlayerRig", true)->getComponentInChildren<engine::weaponkit::RayFirer>(true);
    ASSERT_NE(barrel, nullptr);
    struct Case {
        const char* surface;
        bool metal;
    } cases[] = {{"", false}, {engine::traffic::kTrafficCarTag, true}, {"Water", false}, {"Bike", true}};
    engine::Color dust{};
    for (const Case& c : cases) {
        // Starts from the default effect and lets an entry with the surface's tag replace it. If
        // several entries carry the tag, the last one wins.
        const engine::weaponkit::ObjectFactory* make = &barrel->defaultImpact;
        for (const auto& e : barrel->impactEffects)
            if (e.tag == c.surface) make = &e.make;
        ASSERT_TRUE(*make) << c.surface;
        engine::GameObject& puff = (*make)(game.world, {0, 1, 0}, engine::Quaternion::identity());
        auto* p = puff.getComponent<engine::ParticleSystem>();
        ASSERT_NE(p, nullptr);
        // The untagged surface comes first in the table. Its colour is copied because it is
        // checked after the loop, when the puff has run its course.
        if (c.surface[0] == '\0') dust = p->startColor;
        if (c.metal) {
            // Red must clearly lead blue: 1.0 against 0.6 passes with a gap of 0.4.
            EXPECT_GT(p->startColor.r - p->startColor.b, 0.3f) << "sparks are warm, not white";
        }
        // Pure white sums to 3.0, so the three channels together have to fall short of it by more
        // than 0.1.
        EXPECT_LT(p->startColor.b + p->startColor.g + p->startColor.r, 2.9f) << "not plain white";
        expectSmallAndShort(game.world, *p, std::string("impact on '") + c.surface + "'");
    }
    // The default puff has to be partly see-through.
    EXPECT_LT(dust.a, 1.0f);
}

TEST(FightLook, TheOfficersHurtSpatterIsSmallAndShort) {
    ShippedGame game(patrol::kBikeMode, 2);
    game.world.runFor(0.5f);
    patrol::LevelManager::Instance()->HideInGameInstruction();                    // the pages stop the clock
    // The spatter must be active before it can be played, which the assertion after the wait
    // checks.
    game.at("HUD/Controls/ExitVehicle").getComponent<engine::Button>()->click();  // on foot
    game.world.runFor(1.0f);
    auto* hurt = game.world.find("PlayerRig", true)->getComponentInChildren<engine::ParticleSystem>(true);
    ASSERT_TRUE(hurt != nullptr && hurt->isActiveAndEnabled());
    ASSERT_NE(hurt, nullptr);
    // The lookup takes the first particle system under the rig, so the name confirms it is the
    // intended one.
    ASSERT_EQ(hurt->gameObject().name(), "DamageParticals");
    hurt->play();
    game.world.runFrames(1);
    // Particles must be seen first; otherwise the count of zero expected afterwards would also
    // pass for an effect that never emitted.
    EXPECT_GT(hurt->particleCount(), 0);
    expectSmallAndShort(game.world, *hurt, "hurt");
}

TEST(FightLook, AKillBadgeSaysWhatItIsAndTheHitArrowIsAnArrow) {
    ShippedGame game(patrol::kBikeMode, 2);
    game.world.runFor(0.5f);
    patrol::LevelManager::Instance()->HideInGameInstruction();  // the pages stop the clock
    patrol::LevelManager* lm = patrol::LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    // Called directly, so no enemy has to be shot to fill the first slot.
    lm->ShowBadgeOnEnemyKill();
    engine::GameObject* slot = lm->Badge.front().get();
    ASSERT_TRUE(slot != nullptr && slot->activeSelf());
    const auto* star = slot->getComponent<engine::Image>();
    const auto* label = slot->getComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    ASSERT_NE(star->sprite, nullptr);
    // Cuts the prefix off the sprite's name, so "badge_gold" leaves "gold". The label is then
    // checked against whichever metal was shown; anything but gold or silver must read Bronze.
    const std::string metal = star->sprite->name.substr(std::string("badge_").size());
    EXPECT_NE(label->text.find("badge"), std::string::npos) << label->text;
    EXPECT_NE(label->text.find(metal == "gold"     ? "Gold"
                               : metal == "silver" ? "Silver"
                                                   : "Bronze"),
              std::string::npos)
        << label->text;
    const auto indicators =
        game.world.find("HUD", true)->getComponentsInChildren<engine::damageindicator::DamageIndicator>(true);
    // Exactly one indicator, inactive ones counted, so the arrow examined below is the only one
    // the HUD has.
    ASSERT_EQ(indicators.size(), 1u);
    const auto* arrow = indicators.front()->gameObject().getComponent<engine::Image>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_NE(arrow->sprite, nullptr);
    EXPECT_EQ(arrow->sprite->name, "icon_arrow");
}

}  // namespace
