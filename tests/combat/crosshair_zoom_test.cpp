// The crosshair of the shipped game zooms onto an enemy: "IsZoom" takes its machine to the
// "Zoom" state, and the bars close in and grow; without it they ease back to rest.
#include "combat/crosshair_zoom.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/ui/rect_transform.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

TEST(CrosshairZoom, IsZoomClosesTheBarsInAndTheyEaseBackWithoutIt) {
    engine::Log::setConsole(false);
    game_fixture::ShippedGame game(patrol::kBikeMode, 2);
    game.world.runFor(1.0f);
    engine::GameObject& crosshair = game.at("HUD/Controls/FPSControls/Weapons/Crosshair");
    auto* zoom = crosshair.getComponent<patrol::CrosshairZoom>();
    ASSERT_NE(zoom, nullptr);
    ASSERT_EQ(zoom->bars.size(), 4u);
    engine::Animator* machine = zoom->animator.get();
    ASSERT_NE(machine, nullptr);
    ASSERT_TRUE(machine->hasParameter("IsZoom"));
    const auto* top =
        game.at("HUD/Controls/FPSControls/Weapons/Crosshair/Bar0").getComponent<engine::RectTransform>();
    const engine::Vector2 restAt = top->anchoredPosition, restSize = top->sizeDelta;
    // The crosshair needs to be out for its machine to run: as on foot with a gun drawn.
    crosshair.setActive(true);
    for (engine::Transform* t = crosshair.transform().parent(); t != nullptr; t = t->parent())
        t->gameObject().setActive(true);
    machine->setBool("IsZoom", true);
    game.world.runFor(0.3f);
    EXPECT_TRUE(machine->isInState(patrol::CrosshairZoom::kZoomState));
    EXPECT_FLOAT_EQ(zoom->amount(), 1.0f);
    EXPECT_LT(std::fabs(top->anchoredPosition.y), std::fabs(restAt.y) * 0.7f) << "closed in";
    EXPECT_GT(top->sizeDelta.y, restSize.y * 1.2f) << "and larger";
    machine->setBool("IsZoom", false);
    game.world.runFor(0.3f);
    EXPECT_FALSE(machine->isInState(patrol::CrosshairZoom::kZoomState));
    EXPECT_FLOAT_EQ(top->anchoredPosition.y, restAt.y);
    EXPECT_FLOAT_EQ(top->sizeDelta.y, restSize.y);
    engine::Log::setConsole(true);
}

}  // namespace
