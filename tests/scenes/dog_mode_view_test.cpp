// What dog mode shows: the island dressed as an island (grass, a beach, trees, water on the
// minimap round it), the dog framed as closely as the other modes frame their vehicle, and only
// the HUD buttons that do something for a dog.
#include <gtest/gtest.h>

#include <string>

#include "platform/packages/carphysics/car_camera.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/minimap_picture.hpp"
#include "platform/ui/image.hpp"
#include "scenes/prefabs/dog_prefab.hpp"
#include "session/game_mode.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

// Gives the first minimap picture under the HUD, or null when there is no HUD or it holds no
// picture, so callers assert on the result before using it. Passing true also searches inactive
// objects.
engine::MinimapPicture* minimapOf(engine::World& world) {
    engine::GameObject* hud = world.find("HUD", true);
    if (hud == nullptr) return nullptr;
    auto pictures = hud->getComponentsInChildren<engine::MinimapPicture>(true);
    return pictures.empty() ? nullptr : pictures.front();
}

TEST(DogModeView, TheHudOffersNoLightsButtonToADogAndRideShowsTheModesVehicle) {
    struct Case {
        int mode;
        bool lights;
        const char* icon;
    };
    // Every mode gets a freshly built game, and the trace adds the mode's number to a failure,
    // since the checks below are shared by all five.
    for (const Case c :
         {Case{patrol::kDogMode, false, "icon_dog"}, Case{patrol::kBikeMode, false, "icon_bike"},
          Case{patrol::kBoatMode, true, "icon_boat"}, Case{patrol::kJeepMode, true, "icon_jeep"},
          Case{patrol::kHeliMode, true, "icon_heli"}}) {
        SCOPED_TRACE(c.mode);
        ShippedGame game(c.mode, 1);
        game.world.runFor(1.0f);
        // The search includes inactive objects, so a button that is merely hidden would fail here
        // too.
        EXPECT_EQ(game.world.find("HUD/Controls/BikeOnOff", true), nullptr) << "a button with no job";
        // activeSelf reads the light button's own switch, whatever the state of its parents.
        EXPECT_EQ(game.at("HUD/Game_Elements/PoliceLight").activeSelf(), c.lights);
        const auto* icon = game.at("HUD/Controls/EnterVehicle/Icon").getComponent<engine::Image>();
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(icon->sprite, nullptr);
        EXPECT_EQ(icon->sprite->name, c.icon);
        // The plate under the icon stays a plate.
        EXPECT_EQ(game.at("HUD/Controls/EnterVehicle").getComponent<engine::Image>()->sprite->name,
                  "ui_button");
    }
}

TEST(DogModeView, TheDogCameraSitsCloserAndLowerThanTheBikeCamera) {
    ShippedGame game(patrol::kDogMode, 1);
    // Both cameras exist in a dog mode level, so one game is enough to compare them.
    const auto* dog = game.at("dogCam").getComponent<engine::carphysics::CarCamera>();
    const auto* bike = game.at("bikeCam").getComponent<engine::carphysics::CarCamera>();
    ASSERT_NE(dog, nullptr);
    ASSERT_NE(bike, nullptr);
    // Closer by at least a quarter: against a bike camera at 8, the dog's would have to be under
    // 6.
    EXPECT_LT(dog->distance, bike->distance * 0.75f);
    EXPECT_LT(dog->height, bike->height);
}

TEST(DogModeView, TheIslandHasGrassABeachAndTrees) {
    ShippedGame game(patrol::kDogMode, 1);
    engine::GameObject& island = game.at("Environment/Sea/Island");
    const auto* ground = game.at("Environment/Sea/Island/Ground").getComponent<engine::MeshRenderer>();
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->sharedMaterial(), nullptr);
    const engine::Color grass = ground->sharedMaterial()->color();
    EXPECT_GT(grass.g, grass.r) << "green, not the bare brown of a plain slab";
    EXPECT_NE(island.transform().find("Beach"), nullptr);
    int trees = 0;
    // Counts renderers by model name, inactive ones included, so the total follows what is drawn
    // rather than how the objects are named.
    for (const auto* r : island.getComponentsInChildren<engine::MeshRenderer>(true))
        if (r->model == "tree") ++trees;
    EXPECT_GE(trees, 20);
}

TEST(DogModeView, TheMinimapShowsTheIslandInTheSea) {
    ShippedGame dogGame(patrol::kDogMode, 1);
    const engine::MinimapPicture* picture = minimapOf(dogGame.world);
    ASSERT_NE(picture, nullptr);
    // Only the red channels are compared. They match here because whatever lies outside the strips
    // is sea; the city check at the end uses the same channel and expects a difference.
    EXPECT_EQ(picture->ground.r, picture->water.r) << "the sea round the island";
    // An empty list would let the loop below pass without checking anything.
    ASSERT_FALSE(picture->roads.empty());
    // The strips cover the island and nothing off it.
    using I = patrol::prefab::DogIsland;
    const float half = I::kSide / 2.0f;
    // Each strip runs along z from one edge of the island to the other; min and max accept either
    // drawing direction. Across x, half the width is added to the centre line's offset to reach
    // the outer edge: a strip 10 from the middle and 4 wide reaches 12, which may exceed half the
    // island's side by at most 1.
    for (const auto& strip : picture->roads) {
        EXPECT_LE(std::abs(strip.from.x - I::kCentre.x) + strip.width / 2.0f, half + 1.0f);
        EXPECT_NEAR(std::min(strip.from.z, strip.to.z), I::kCentre.z - half, 0.01f);
        EXPECT_NEAR(std::max(strip.from.z, strip.to.z), I::kCentre.z + half, 0.01f);
    }
    // The city's modes keep their streets.
    ShippedGame bikeGame(patrol::kBikeMode, 1);
    const engine::MinimapPicture* city = minimapOf(bikeGame.world);
    ASSERT_NE(city, nullptr);
    EXPECT_NE(city->ground.r, city->water.r);
}

}  // namespace
