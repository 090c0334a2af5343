/*
 * Checks where an on-screen arrow sits and how long it stays after a hit. A hit gives the
 * shooter's world position, which becomes an angle from the viewer's facing, a place on a circle
 * of the given radius and an image alpha. The hit shows at once, while turning with the viewer and
 * fading need frames.
 */
#include "platform/packages/damageindicator/damage_indicator.hpp"

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace {

using engine::Vector3;
using engine::damageindicator::DamageIndicator;

class DamageIndicatorTest : public ::testing::Test {
protected:
    DamageIndicatorTest() {
        player = &world.createObject("Player").transform();
        auto& arrow = world.createObject("DamageArrow");
        rect = &arrow.addComponent<engine::RectTransform>();
        image = &arrow.addComponent<engine::Image>();
        // Added after the RectTransform and Image it drives on the same object.
        indicator = &arrow.addComponent<DamageIndicator>();
        indicator->viewer = player;
        indicator->radius = 200.0f;
        indicator->showTime = 1.0f;
    }
    engine::World world;
    engine::Transform* player = nullptr;
    engine::RectTransform* rect = nullptr;
    engine::Image* image = nullptr;
    DamageIndicator* indicator = nullptr;
};

TEST_F(DamageIndicatorTest, TheArrowPointsToTheShooterRelativeToWhereThePlayerLooks) {
    EXPECT_EQ(DamageIndicator::of(world), indicator);
    EXPECT_EQ(image->color.a, 0.0f) << "nothing to show before a hit";
    // Screen places are the radius 200 times (sin, cos) of the angle, so 90 gives (200, 0). The
    // shooter behind stands 1 higher, which must not change the result.
    const struct {
        const char* name;
        Vector3 from;
        float angle;
        engine::Vector2 onScreen;
    } cases[] = {
        {"ahead", {0, 0, 10}, 0.0f, {0, 200}},
        {"right", {10, 0, 0}, 90.0f, {200, 0}},
        {"behind", {0, 1, -10}, 180.0f, {0, -200}},
        {"left", {-10, 0, 0}, -90.0f, {-200, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        indicator->hit(c.from);
        // Signs are dropped because 180 and -180 are the same direction; the x below tells left
        // from right.
        EXPECT_NEAR(std::fabs(indicator->angle()), std::fabs(c.angle), 1e-3f);
        EXPECT_NEAR(rect->anchoredPosition.x, c.onScreen.x, 1e-2f);
        EXPECT_NEAR(rect->anchoredPosition.y, c.onScreen.y, 1e-2f);
        EXPECT_EQ(image->color.a, 1.0f);
    }
}

TEST_F(DamageIndicatorTest, ItTurnsWithThePlayerAndFadesOutUnlessHitAgain) {
    indicator->hit({10, 0, 0});
    player->setEulerAngles({0, 90, 0});  // the player turns to face the shooter
    world.runFrames(1);
    EXPECT_NEAR(indicator->angle(), 0.0f, 1e-3f);
    world.runFor(0.75f);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 1.0f);
    indicator->hit({10, 0, 0});
    EXPECT_EQ(image->color.a, 1.0f);
    // The second hit restarted the time, so this wait alone has to exceed the showTime of 1 s.
    world.runFor(1.1f);
    EXPECT_EQ(image->color.a, 0.0f);
    EXPECT_EQ(indicator->visibility(), 0.0f);
}

}  // namespace
