// The panel switcher and the scene-loading button.
#include <gtest/gtest.h>

#include "menus/all_selection_handler.hpp"
#include "menus/scene_loader.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "support/log_capture.hpp"

namespace {

// Tests the panel switcher and the scene button in small worlds of their own. Witness components
// on the panels write their enabling and disabling into the vector that the shared order pointer
// names, so the pointer must be set before a Witness is added. The switch is then checked as one
// list, which catches a wrong order as well as a missing step. The button test runs a frame
// between click and check, and counts loads inside the scene's own build function.
std::vector<std::string>* order = nullptr;

class Witness final : public engine::Behaviour {
public:
    void onEnable() override { order->push_back("show " + gameObject().name()); }
    void onDisable() override { order->push_back("hide " + gameObject().name()); }
};

TEST(AllSelectionHandler, HidesThePanelGoingAwayBeforeShowingTheNext) {
    std::vector<std::string> seen;
    order = &seen;
    engine::World world;
    auto& switcher = world.createObject("Panels").addComponent<patrol::AllSelectionHandler>();
    auto& main = world.createObject("MainMenu");
    main.addComponent<Witness>();
    auto& levels = world.createObject("Levels");
    levels.addComponent<Witness>();
    levels.setActive(false);
    switcher.mainMenu = &main;
    switcher.levelsSelection = &levels;
    EXPECT_EQ(patrol::AllSelectionHandler::Instance(), &switcher);
    // Building the panels and hiding Levels can log entries too; clearing here leaves those of the
    // switch alone.
    seen.clear();
    switcher.HandelSelection(switcher.mainMenu, switcher.levelsSelection);
    EXPECT_EQ(seen, (std::vector<std::string>{"hide MainMenu", "show Levels"}));
    // A panel the scene does not hold is skipped.
    seen.clear();
    // This test never assigns gunSelection, so the switch has a panel to hide and none to show.
    switcher.HandelSelection(switcher.levelsSelection, switcher.gunSelection);
    EXPECT_EQ(seen, (std::vector<std::string>{"hide Levels"}));
    order = nullptr;
}

TEST(SceneLoader, TheButtonLoadsItsSceneByNameAndAnUnknownNameIsAnError) {
    engine::World world;
    int loads = 0;
    world.registerScene(0, "Start", [](engine::Scene&) {});
    world.registerScene(1, "Menu & selections", [&](engine::Scene&) { ++loads; });
    world.loadSceneNow(0);
    auto& o = world.createObject("Back");
    auto& button = o.addComponent<engine::Button>();
    auto& loader = o.addComponent<patrol::SceneLoader>();
    loader.sceneToLoad = "Menu & selections";
    world.runFrames(1);
    button.click();
    world.runFrames(1);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(world.activeScene().name(), "Menu & selections");

    auto& other = world.createObject("Broken");
    auto& broken = other.addComponent<engine::Button>();
    // The name must match no registered scene, and the log check below repeats it letter for
    // letter.
    other.addComponent<patrol::SceneLoader>().sceneToLoad = "GarageSelectoin";
    world.runFrames(1);
    testing_support::LogCapture log;
    broken.click();
    world.runFrames(1);
    EXPECT_TRUE(log.contains("SceneLoader: there is no scene named 'GarageSelectoin'"));
    // Still 1 from the first button: the failed request did not fall back to the menu scene.
    EXPECT_EQ(loads, 1);
}

}  // namespace
