// The garage's showroom draws the game's models, and the paint chosen there is what the
// bodywork wears, in the showroom and in a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/shop_table.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/model_library.hpp"
#include "platform/storage/preference_store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "scenes/look/paint_colour.hpp"
#include "session/game_manager.hpp"
#include "session/item_type.hpp"
#include "session/pref_keys.hpp"
#include "session/saved_record.hpp"
#include "support/game/shipped_game.hpp"

namespace {

using game_fixture::ShippedGame;

// One paint part is enough; a model with no parts at all gives false.
bool hasPaintPart(const engine::Model& model) {
    for (const engine::ModelPart& p : model.parts())
        if (p.paint) return true;
    return false;
}

// Each test gets a new game in bike mode with the garage, scene 3, already loaded. The constructor
// runs no frames, so a test that runs none itself sees the scene just as loading leaves it.
struct Garage : ::testing::Test {
    Garage() : game(patrol::kBikeMode, 1) { game.world.loadSceneNow(3); }
    // The helper returns a reference, so it cannot use ASSERT_NE, which needs a void function.
    // EXPECT_NE records the failure with the path, and the throw then ends the test before a null
    // pointer is dereferenced.
    const engine::MeshRenderer& renderer(const std::string& path) {
        const auto* r = game.at(path).getComponent<engine::MeshRenderer>();
        EXPECT_NE(r, nullptr) << path;
        if (r == nullptr) throw std::runtime_error("no renderer at " + path);
        return *r;
    }
    ShippedGame game;
};

// Each row is checked in two stages: first the model name held by the renderer, then the model
// itself, loaded from the content directory. A failed ASSERT ends the whole test, so the rows
// after it go unchecked.
TEST_F(Garage, EveryShowroomItemDrawsAModelOfTheContent) {
    struct Case {
        const char* path;
        const char* model;
        bool painted;  // the item's paint shows on the model
    };
    // The object names do not follow the rows they sit in: Boats holds Car1 and Dogs holds Boat1.
    // Gun3 takes two rows because it is drawn with two pistol models, Model and Model2.
    const Case cases[] = {
        {"Showroom/Bikes/Bike1", "bike_1", true},
        {"Showroom/Jeeps/Truck1", "jeep", true},
        {"Showroom/Helis/hele1", "helicopter", true},
        {"Showroom/Boats/Car1", "speed_boat", true},
        {"Showroom/Dogs/Boat1", "police_dog", true},
        {"Showroom/Characters/Cop1", "police_officer", false},
        {"Showroom/Guns/Gun1/Model", "pistol", false},
        {"Showroom/Guns/Gun2/Model", "rifle", false},
        {"Showroom/Guns/Gun3/Model", "pistol", false},
        {"Showroom/Guns/Gun3/Model2", "pistol", false},
        {"Showroom/Guns/Gun4/Model", "shotgun", false},
        {"Showroom/Guns/Gun5/Model", "machine_gun", false},
        {"Showroom/Guns/Gun6/Model", "minigun", false},
        {"Showroom/Guns/Gun7/Model", "rocket_launcher", false},
    };
    // The test sets up a library of its own, pointed at the source tree, so the names are checked
    // against real model files and not only against the table above.
    engine::ModelLibrary library;
    library.setDirectory(PC_SOURCE_DIR "/content/models");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const engine::MeshRenderer& r = renderer(c.path);
        ASSERT_EQ(r.model, c.model);
        const engine::ModelPtr model = library.get(r.model);
        ASSERT_NE(model, nullptr);
        // Only the true rows are checked. A false row does not claim that its model has no paint
        // parts.
        if (c.painted) {
            EXPECT_TRUE(hasPaintPart(*model)) << "the paint preview has parts to colour";
        }
    }
}

// A load error is recorded here as a failure, but the caller carries on with an empty table.
// Callers that index into the table therefore check its sizes first; a plain loop over an empty
// table just runs zero times.
patrol::ShopTable shippedShop() {
    patrol::ShopTableLoad load = patrol::loadShopTable(PC_SOURCE_DIR "/content/shop.json");
    EXPECT_EQ(load.error, "");
    return load.table.value_or(patrol::ShopTable{});
}

// Panels and swatches are numbered from one and the table from zero, so Texture3 of PaintBikes1
// stands for bikes[0].paints[2].
TEST_F(Garage, APaintSwatchRecoloursTheModelOnShow) {
    const patrol::ShopTable shop = shippedShop();
    ASSERT_GE(shop.bikes.size(), 1u);
    ASSERT_GE(shop.bikes[0].paints.size(), 3u);
    const engine::MeshRenderer& bike = renderer("Showroom/Bikes/Bike1");
    ASSERT_NE(bike.sharedMaterial(), nullptr);
    EXPECT_EQ(bike.sharedMaterial()->color(), shop.bikes[0].paints[0].color) << "the first paint at first";
    // No frame runs between the press and the check, so the button's handler has to recolour the
    // model itself. The material is fetched again afterwards, so the check holds whether it was
    // changed in place or replaced.
    game.at("GarageCanvas/PaintBikes1/Texture3").getComponent<engine::Button>()->onClick.invoke();
    EXPECT_EQ(bike.sharedMaterial()->color(), shop.bikes[0].paints[2].color);
}

// Every paint button shows the shop's price with the coin while it is locked, and its swatch sits
// in a light outline, so the darkest paint still stands out from the dark panel.
TEST_F(Garage, EveryPaintShowsTheShopsPriceWithTheCoinAndALightOutline) {
    const patrol::ShopTable shop = shippedShop();
    const auto text = [&](const std::string& path) { return game.at(path).getComponent<engine::Text>(); };
    for (size_t v = 0; v < shop.bikes.size(); ++v) {
        for (size_t k = 0; k < shop.bikes[v].paints.size(); ++k) {
            // For v = 0 and k = 2 this gives GarageCanvas/PaintBikes1/Texture3.
            const std::string button =
                "GarageCanvas/PaintBikes" + std::to_string(v + 1) + "/Texture" + std::to_string(k + 1);
            SCOPED_TRACE(button);
            // One price covers every paint of every bike; a paint in the table carries no price in
            // this check.
            EXPECT_EQ(text(button + "/Lock/Price")->text, std::to_string(shop.texturePrice));
            EXPECT_EQ(text(button + "/Lock/Coin")->text, "$");
            const engine::Color swatch = game.at(button + "/Picture").getComponent<engine::Image>()->color;
            EXPECT_EQ(swatch, shop.bikes[v].paints[k].color);
            for (int side = 0; side < 4; ++side) {
                const engine::Color edge = game.at(button + "/Picture/Outline/Bar" + std::to_string(side))
                                               .getComponent<engine::Image>()
                                               ->color;
                // These are the Rec. 709 luminance weights, which add up to 1: white scores 1,
                // black 0 and a half grey 0.5, which would fail the 0.6 limit. Alpha plays no
                // part.
                const float light = 0.2126f * edge.r + 0.7152f * edge.g + 0.0722f * edge.b;
                EXPECT_GT(light, 0.6f) << "side " << side;
            }
        }
    }
    EXPECT_EQ(text("GarageCanvas/PaintBikes1/Buy/Label")->text, std::to_string(shop.texturePrice));
    EXPECT_EQ(text("GarageCanvas/PaintBikes1/Balance/Coin")->text, "$");
}

// This test builds its own game because the Garage fixture is fixed to bike mode.
TEST(GarageQuay, OnlyTheBoatOnShowHasItsNameUp) {
    ShippedGame game(patrol::kBoatMode, 1);
    game.world.loadSceneNow(3);
    game.world.runFrames(3);
    int shown = 0;
    for (int n = 1; n <= 5; ++n) {
        // The second argument lets the search return inactive objects too. Four of the five names
        // are expected to be hidden, and the assertion below still needs to find them.
        engine::GameObject* name =
            game.world.find("Showroom/Boats/Car" + std::to_string(n) + "/Label/Name", true);
        ASSERT_NE(name, nullptr);
        if (name->activeInHierarchy()) ++shown;
    }
    EXPECT_EQ(shown, 1) << "every boat is out on the quay, but one name shows";
}

// The garage is bypassed here: the choice is written straight into the preferences, and the
// level's vehicle must pick it up from there.
TEST(LevelPaint, TheVehicleInALevelWearsThePaintChosenInTheGarage) {
    const patrol::ShopTable shop = shippedShop();
    struct Case {
        int mode;
        patrol::ItemType type;
        const char* vehicle;
        // Points into the shop table, which therefore has to outlive the cases.
        const std::vector<patrol::VehicleLook>* looks;
    };
    // The item type is the one the choice is stored under, and its name can differ from the
    // vehicle: boats use Car and dogs use Boat.
    const Case cases[] = {{patrol::kBikeMode, patrol::ItemType::Bike, "Vehicles/Bike1", &shop.bikes},
                          {patrol::kBoatMode, patrol::ItemType::Car, "Vehicles/SpeedBoat1", &shop.boats},
                          {patrol::kDogMode, patrol::ItemType::Boat, "Vehicles/Dog1", &shop.dogs},
                          {patrol::kJeepMode, patrol::ItemType::Truck, "Vehicles/Jeep1", &shop.jeeps},
                          {patrol::kHeliMode, patrol::ItemType::hele, "Vehicles/Heli1", &shop.helis}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vehicle);
        ASSERT_FALSE(c.looks->empty());
        ASSERT_GE(c.looks->front().paints.size(), 2u);
        ShippedGame game(c.mode, 1);
        // The choice must be stored before the level loads, since no frame runs between loading
        // and the check. Stored paints count from one, so 2 means paints[1]. Paint 1 would prove
        // little, as it is also what a missing choice falls back to.
        game.world.service<engine::PreferenceStore>().setInt(patrol::pref::textureKey(c.type, 1), 2);
        game.world.loadSceneNow(2);
        const auto* r = game.at(c.vehicle).getComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->sharedMaterial(), nullptr);
        EXPECT_EQ(r->sharedMaterial()->color(), c.looks->front().paints[1].color);
    }
}

// Jeep and heli mode have garage rows of their own: the mode's models on the stand, and a paint
// bought and chosen there is the one the vehicle wears in the level.
TEST(JeepAndHeliGarage, APaintBoughtForTheVehicleOnShowIsWornInTheLevel) {
    const patrol::ShopTable shop = shippedShop();
    struct Case {
        int mode;
        const char* group;  // the showroom row and the paint panels' name
        const char* model;
        const char* levelVehicle;
        const std::vector<patrol::VehicleLook>* looks;
    };
    const Case cases[] = {
        {patrol::kJeepMode, "Jeeps", "Showroom/Jeeps/Truck2", "Vehicles/Jeep2", &shop.jeeps},
        {patrol::kHeliMode, "Helis", "Showroom/Helis/hele2", "Vehicles/Heli2", &shop.helis}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        ASSERT_GE(c.looks->size(), 2u);
        ASSERT_GE((*c.looks)[1].paints.size(), 3u);
        ShippedGame game(c.mode, 1);
        game.world.loadSceneNow(3);
        // The balance is set in the saved record so that the purchase can go through: 2500 coins
        // less the 2000 spent leaves the 500 checked below.
        ASSERT_EQ(patrol::modifySaved([](patrol::GameData& d) {
                      d.coins = 2500;
                      return true;
                  }),
                  patrol::SavedChange::Saved);
        game.world.runFrames(2);
        // The frame after each press lets the screen take it in before the next press or check.
        const auto click = [&](const std::string& path) {
            game.at(path).getComponent<engine::Button>()->onClick.invoke();
            game.world.runFrames(1);
        };
        // One step right moves from vehicle 1 to vehicle 2, which is why the panel's name ends in
        // 2 and the looks are read at index 1.
        click("GarageCanvas/VehicleSelection/Right");
        EXPECT_TRUE(game.at(c.model).activeInHierarchy()) << "the mode's second vehicle is on the stand";
        EXPECT_FALSE(game.at("Showroom/Bikes").activeSelf()) << "not the bikes";
        const std::string panel = std::string("GarageCanvas/Paint") + c.group + "2";
        click("GarageCanvas/VehicleSelection/Controls/Paint");
        ASSERT_TRUE(game.at(panel).activeSelf());
        click(panel + "/Texture3");
        const auto* shown = game.at(c.model).getComponent<engine::MeshRenderer>();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->sharedMaterial()->color(), (*c.looks)[1].paints[2].color) << "previewed";
        // Neither button names a paint: both act on the one previewed by Texture3, so the swatch
        // has to be pressed first. Buy comes before Select because the paint is still locked.
        click(panel + "/Buy");
        click(panel + "/Select");
        EXPECT_EQ(patrol::savedInMemory()->coins, 500);

        // CurrentBike picks the vehicle in jeep and heli mode as well. It is set by hand, before
        // the level loads, because the test never presses the vehicle screen's own Select.
        patrol::GameManager::Instance().CurrentBike = 2;
        game.world.loadSceneNow(2);
        const auto* worn = game.at(c.levelVehicle).getComponent<engine::MeshRenderer>();
        ASSERT_NE(worn, nullptr);
        ASSERT_NE(worn->sharedMaterial(), nullptr);
        EXPECT_EQ(worn->sharedMaterial()->color(), (*c.looks)[1].paints[2].color);
    }
}

// The vehicle index counts from zero and the chosen paint from one. For the first vehicle 2 gives
// green, while 3, 0 and -4 are out of range and give red, its first paint. Vehicle 1 has no paints
// and vehicle 2 is past the end of the list, so both give the grey fallback.
TEST(PaintColour, ThePaintChosenElseTheFirstElseTheFallback) {
    const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    const std::vector<patrol::VehicleLook> looks = {{"One", {{"Red", red}, {"Green", green}}}, {"Bare", {}}};
    struct Case {
        size_t vehicle;
        int chosen;
        engine::Color expected;
    };
    const Case cases[] = {{0, 1, red},  {0, 2, green}, {0, 3, red}, {0, 0, red},
                          {0, -4, red}, {1, 1, grey},  {2, 1, grey}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vehicle) + " " + std::to_string(c.chosen));
        EXPECT_EQ(patrol::paintColour(looks, c.vehicle, c.chosen, grey), c.expected);
    }
}

}  // namespace
