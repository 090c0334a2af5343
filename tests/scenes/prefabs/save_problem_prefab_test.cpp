// The level's progress-at-risk banner, on the shipped gameplay scene: the save that fails is
// most often the victory's, so the banner must show above the victory panel at that moment.
#include <gtest/gtest.h>

#include "missions/level_manager.hpp"
#include "platform/app/application.hpp"
#include "platform/core/world.hpp"
#include "platform/storage/atomic_file.hpp"
#include "platform/storage/data_directory.hpp"
#include "platform/ui/canvas.hpp"
#include "scenes/game_scenes.hpp"
#include "session/game_data.hpp"
#include "session/game_manager.hpp"
#include "session/save_load_manager.hpp"
#include "support/game/shipped_game.hpp"

namespace {

// The canvas an object is drawn with: its nearest, and that one's own outermost (a canvas
// inside another is drawn as part of it).
const engine::Canvas* drawnWith(const engine::GameObject& o) {
    const engine::Canvas* canvas = o.getComponentInParent<engine::Canvas>();
    while (canvas != nullptr && canvas->transform().parent() != nullptr) {
        const engine::Canvas* outer =
            canvas->transform().parent()->gameObject().getComponentInParent<engine::Canvas>();
        if (outer == nullptr) break;
        canvas = outer;
    }
    return canvas;
}

TEST(SaveProblemBanner, ShowsAboveTheVictoryPanelWhenTheVictorysSaveFails) {
    game_fixture::ShippedGame game(1, 1);
    engine::World& world = game.world;
    patrol::LevelManager* lm = patrol::LevelManager::Instance();
    ASSERT_NE(lm, nullptr);
    engine::GameObject* victory = lm->Victory.get();
    engine::GameObject* banner = world.find("SaveProblemBanner/Banner", true);
    ASSERT_NE(victory, nullptr);
    ASSERT_NE(banner, nullptr);
    world.runFrames(1);
    EXPECT_FALSE(banner->activeInHierarchy());

    // The victory: its panel up and its save failing, as on a full disk.
    victory->setActive(true);
    engine::AtomicFile::setFaultHook([](engine::AtomicFile::Stage) { return true; });
    EXPECT_FALSE(patrol::SaveLoadManager::SaveDate(patrol::GameData::defaultRecord()));
    engine::AtomicFile::setFaultHook({});
    world.runFrames(1);

    ASSERT_TRUE(victory->activeInHierarchy());
    ASSERT_TRUE(banner->activeInHierarchy());
    const engine::Canvas* over = drawnWith(*banner);
    const engine::Canvas* under = drawnWith(*victory);
    ASSERT_NE(over, nullptr);
    ASSERT_NE(under, nullptr);
    EXPECT_GT(over->sortingOrder, under->sortingOrder);
}

}  // namespace
